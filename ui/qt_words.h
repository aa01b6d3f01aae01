// The words of Qt's own dialogs that Qt's Japanese translation (qtbase_ja) lacks: the file
// dialog's kinds of entry, which Qt 6 asks for in a context the translation predates.
#pragma once

#include <QTranslator>

namespace kelmira {

// Installed beside qtbase_ja, it answers only the strings that file leaves in English.
class QtWordsTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

}  // namespace kelmira
