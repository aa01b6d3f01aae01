// The one way the window shows a message: a modal box centred on the screen,
// with the application title as caption and a single OK button.
#pragma once

class QString;
class QWidget;

namespace kelmira {

// A plain message, no symbol.
void ShowMessage(QWidget* parent, const QString& text);

// An error report, with the error symbol.
void ShowErrorReport(QWidget* parent, const QString& text);

}  // namespace kelmira
