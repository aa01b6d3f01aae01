// The reference that a command-line run of Kelmira is measured against: a QtCore
// application that prints one line and ends.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    std::puts("ゴール > 03:30:58");
    return 0;
}
