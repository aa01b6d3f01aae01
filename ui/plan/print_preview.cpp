#include "ui/plan/print_preview.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include "ui/plan/print_module_dirs.h"

namespace kelmira {

QString ShowPrintPreview(QWidget* parent, const PagePainter& paint) {
    // where an installed program has it, beside its own folder; then where the build put it,
    // for the program and the tests run from the build folder
    const QStringList places = {QDir(QCoreApplication::applicationDirPath()).filePath(print_module::kFromProgram),
                                QString::fromUtf8(print_module::kBuilt)};
    QStringList failures;
    for (const QString& place : places) {
        QLibrary module(QDir(place).filePath(print_module::kName));
        const auto entry = reinterpret_cast<PrintPreviewEntry>(module.resolve(kPrintPreviewEntry));
        if (entry) {
            // stays loaded: Qt keeps the module once its classes have been used
            entry(parent, paint);
            return {};
        }
        failures << module.errorString();
    }
    return failures.join('\n');
}

}  // namespace kelmira
