// The dialog that 結果を読み込む... opens: a results file opened or a results table pasted,
// and how it reads — the encoding, each column and what it was read as, the rows read and
// those skipped with why — before it is used; or why it cannot be, with its line. 使う
// hands on the results' bands (no row of them), and only when the text reads.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "core/results_plan.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kelmira {

class ResultsDialog : public QDialog {
    Q_OBJECT

public:
    // folder: where the file dialog starts; places: the names a header may give a split
    // point by (the plan's cut-offs).
    ResultsDialog(const QString& folder, std::vector<NamedPlace> places, QWidget* parent);

signals:
    // 使う: the results as their bands.
    void resultsChosen(const kelmira::ResultsSummary& results);

private slots:
    void openFile();
    void paste();
    void use();

private:
    // Reads the bytes and shows how they read; 使う follows whether they do.
    void readBytes(const QByteArray& bytes, const QString& source, const QString& fileName);

    QString folder;
    std::vector<NamedPlace> places;
    QLabel* source = nullptr;
    QListWidget* account = nullptr;
    QPushButton* useButton = nullptr;
    std::optional<ResultsSummary> read;
};

}  // namespace kelmira
