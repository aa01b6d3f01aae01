// Why a file could not be opened, read or written, in the runner's words: the operating
// system's own text (QFile::errorString) is English.
#pragma once

#include <QString>

class QFileDevice;

namespace kelmira {

enum class FileUse { Read, Write };

// What went wrong with file, which was opened for use: "ファイルがありません",
// "フォルダです", "書き込みが許可されていません", "ディスクの空きが足りません" ...;
// the file system is looked at where the error alone does not tell.
QString FileFault(const QFileDevice& file, FileUse use);

}  // namespace kelmira
