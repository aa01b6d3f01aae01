#include "ui/plan/plan_files.h"

#include <QPdfWriter>
#include <QSaveFile>

#include "core/race_plan_text.h"
#include "gpx/file_fault.h"
#include "ui/plan/plan_band.h"
#include "ui/plan/plan_texts.h"

namespace kelmira {

namespace {

// Opens a temporary file for path, lets fill write to it and renames it into place.
template <typename Fill>
QString Save(const QString& path, Fill fill) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return FileFault(file, FileUse::Write);
    fill(file);
    // commit() says whether every write, the flush and the rename succeeded
    if (!file.commit()) return FileFault(file, FileUse::Write);
    return {};
}

}  // namespace

QString SaveCsv(const QString& path, const RacePlan& plan) {
    return Save(path, [&plan](QSaveFile& file) {
        file.write("\xEF\xBB\xBF");
        const std::string csv = PlanCsv(plan);
        file.write(csv.data(), static_cast<qint64>(csv.size()));
    });
}

QString SavePdf(const QString& path, const RacePlan& plan, bool timeOfDay) {
    return Save(path, [&](QSaveFile& file) {
        QPdfWriter writer(&file);
        writer.setTitle(QString::fromUtf8(plan_texts::kTitle));
        writer.setCreator("Kelmira");
        PaintBand(writer, plan, timeOfDay);
    });
}

}  // namespace kelmira
