/*
 * Looks up the file dialog's entry kinds in a fixed table, matching context and source text
 * exactly.
 */
#include "ui/qt_words.h"

#include <cstring>
#include <iterator>

#include "ui/texts.h"

namespace kelmira {

QString QtWordsTranslator::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
    for (const texts::QtWord& word : texts::kFileKinds) {
        if (std::strcmp(sourceText, word.english) == 0) return QString::fromUtf8(word.japanese);
    }
    // A null string lets Qt go on to the next installed translator; an empty non-null one would be
    // shown.
    return {};
}

}  // namespace kelmira
