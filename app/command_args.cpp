#include "app/command_args.h"

#include "app/command_line_texts.h"

namespace kelmira {

namespace {

QString Words(const char* utf8) { return QString::fromUtf8(utf8); }

// The words for what QCommandLineParser refused.
QString ParseFault(const QCommandLineParser& parser, const QStringList& args,
                   const QList<QCommandLineOption>& options) {
    if (!parser.unknownOptionNames().isEmpty()) {
        return Words(cli::kUnknownOption).arg(Dashed(parser.unknownOptionNames().constFirst()));
    }
    for (const QCommandLineOption& option : options) {
        for (const QString& name : option.names()) {
            const QString dashed = Dashed(name);
            if (!option.valueName().isEmpty() && args.constLast() == dashed) {
                return Words(cli::kMissingValue).arg(dashed);
            }
            if (option.valueName().isEmpty()) {
                for (const QString& arg : args) {
                    if (arg.startsWith(dashed + '=')) return Words(cli::kUnexpectedValue).arg(dashed, arg);
                }
            }
        }
    }
    return parser.errorText();
}

}  // namespace

QString Dashed(const QString& name) { return (name.size() == 1 ? "-" : "--") + name; }

void Parse(QCommandLineParser& parser, const QStringList& args, const QList<QCommandLineOption>& options) {
    parser.addOptions(options);
    if (!parser.parse(args)) throw UsageError{ParseFault(parser, args, options)};
}

void Write(std::FILE* to, const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), to); }
void Write(std::FILE* to, const QString& text) { Write(to, text.toStdString()); }

}  // namespace kelmira
