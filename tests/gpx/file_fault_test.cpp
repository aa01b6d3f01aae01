// Why a file could not be used, said in Japanese whatever the operating system's language:
// a file that is not there, a folder in its place, a folder to save in that is missing.
#include "gpx/file_fault.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelmira {
namespace {

TEST(FileFault, SaysWhyInJapanese) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("a folder"));
    const struct {
        const char* name;
        const char* path;  // in the test's folder
        FileUse use;
        const char* fault;
    } cases[] = {
        {"a file that is not there", "missing.txt", FileUse::Read, "ファイルがありません"},
        {"a folder read", "a folder", FileUse::Read, "ファイルではなくフォルダです"},
        {"a folder written over", "a folder", FileUse::Write, "ファイルではなくフォルダです"},
        {"a folder to save in that is missing", "no/such/r.kelmira", FileUse::Write, "保存先のフォルダがありません"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.path));
        QString fault;
        if (c.use == FileUse::Read) {
            QFile file(path);
            ASSERT_FALSE(file.open(QIODevice::ReadOnly)) << c.name;
            fault = FileFault(file, c.use);
        } else {
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                ASSERT_FALSE(file.commit()) << c.name;
            }
            fault = FileFault(file, c.use);
        }
        EXPECT_EQ(fault.toStdString(), c.fault) << c.name;
    }
}

}  // namespace
}  // namespace kelmira
