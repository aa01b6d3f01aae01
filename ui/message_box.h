// The one way the window shows a message: a modal box centred on the screen,
// with the application title as caption and a single OK button; and the one question
// it asks, before unsaved changes are lost.
#pragma once

class QString;
class QWidget;

namespace kelmira {

// A plain message, no symbol.
void ShowMessage(QWidget* parent, const QString& text);

// An error report, with the error symbol.
void ShowErrorReport(QWidget* parent, const QString& text);

// The desktop's question before unsaved changes are lost: 保存, 保存しない or キャンセル
// (Escape and the close box cancel).
enum class SaveAnswer { Save, Discard, Cancel };
SaveAnswer AskToSave(QWidget* parent, const QString& text);

}  // namespace kelmira
