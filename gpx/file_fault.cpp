/*
 * Words a device's failure in steps from the surest sign to the vaguest: a folder at the path,
 * then the device's error code, and for codes that say too little, a look at the file system by
 * path.
 */
#include "gpx/file_fault.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include "gpx/gpx_texts.h"

namespace kelmira {

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Why opening failed: the device's error says no more than that it did.
QString OpenFault(const QString& path, FileUse use) {
    const QFileInfo info(path);
    if (use == FileUse::Read) {
        // Existence is asked first, since isReadable is false for a missing file too.
        if (!info.exists()) return Utf8(gpx_texts::kFaultMissing);
        if (!info.isReadable()) return Utf8(gpx_texts::kFaultNoRead);
        return Utf8(gpx_texts::kFaultOpen);
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) return Utf8(gpx_texts::kFaultNoFolder);
    // A file not there yet is judged by its folder alone: isWritable would be false for it.
    if ((info.exists() && !info.isWritable()) || !folder.isWritable()) return Utf8(gpx_texts::kFaultNoWrite);
    return Utf8(gpx_texts::kFaultOpen);
}

}  // namespace

QString FileFault(const QFileDevice& file, FileUse use) {
    // a folder in the file's place fails in many ways, each said as a folder
    if (QFileInfo(file.fileName()).isDir()) return Utf8(gpx_texts::kFaultFolder);
    switch (file.error()) {
    // Empty text means no fault, though a folder at the path has been reported before this.
    case QFileDevice::NoError: return {};
    case QFileDevice::ReadError: return Utf8(gpx_texts::kFaultRead);
    case QFileDevice::WriteError: return Utf8(gpx_texts::kFaultWrite);
    case QFileDevice::ResourceError: return Utf8(gpx_texts::kFaultResource);
    case QFileDevice::PermissionsError: return Utf8(use == FileUse::Read ? gpx_texts::kFaultNoRead : gpx_texts::kFaultNoWrite);
    case QFileDevice::RenameError: return Utf8(gpx_texts::kFaultRename);
    case QFileDevice::TimeOutError: return Utf8(gpx_texts::kFaultTimeOut);
    // Listed without a default, so that compilers which check enum switches can point out an
    // unhandled code.
    case QFileDevice::OpenError:
    case QFileDevice::AbortError:
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::RemoveError:
    case QFileDevice::PositionError:
    case QFileDevice::ResizeError:
    case QFileDevice::CopyError:
        break;
    }
    return OpenFault(file.fileName(), use);
}

}  // namespace kelmira
