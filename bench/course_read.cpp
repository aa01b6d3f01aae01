// The course file reader alone on files in memory: for each file, the median and the
// least wall time of RUNS reads (ReadGpx, bytes to points), its points or its refusal.
// Built against the tree and, by bench/course_read.sh, against an earlier commit's reader,
// so that the two are measured in one run on the same files; with --make-million PATH it
// writes the synthetic course of 1,000,000 points instead.
//   course_read [--runs N] FILE...  |  course_read --make-million PATH
#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "gpx/gpx_reader.h"
#include "tests/common/course_maker.h"

namespace {

using Clock = std::chrono::steady_clock;

int MakeMillion(const char* path) {
    using namespace kelmira::testing_course;
    const std::string text = CourseGpx(MakeCourse(HundredKmHills(), 100.0, 1'000'000, "百万点のコース"));
    QFile file(QString::fromLocal8Bit(path));
    const auto size = static_cast<qint64>(text.size());
    return file.open(QIODevice::WriteOnly) && file.write(text.data(), size) == size ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--make-million") == 0) return MakeMillion(argv[2]);
    int runs = 11, first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    for (int i = first; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::printf("%s\tunreadable\n", argv[i]);
            continue;
        }
        const QByteArray bytes = file.readAll();
        const QString name = QFileInfo(file.fileName()).fileName();
        std::vector<double> ms;
        std::string said;
        for (int r = 0; r < runs; ++r) {
            const auto start = Clock::now();
            const auto read = kelmira::ReadGpx(bytes, name);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (const auto* refused = std::get_if<kelmira::GpxRefused>(&read)) {
                said = refused->message.toStdString();
            } else {
                said = std::to_string(std::get<kelmira::Course>(read).points.size()) + " points";
            }
        }
        std::ranges::sort(ms);
        std::printf("%s\t%.2f\t%.2f\t%s\n", name.toUtf8().constData(), ms[ms.size() / 2], ms.front(), said.c_str());
        std::fflush(stdout);
    }
    return 0;
}
