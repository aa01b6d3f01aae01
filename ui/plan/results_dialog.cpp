/*
 * Turns a picked file or the clipboard's text into a results summary that the user looks over
 * before it is handed on. Both ways in end in readBytes, which fills the list with the account of
 * the reading and keeps the summary in the member read. The use button is enabled only while read
 * holds a value, so each step that replaces or drops the summary sets the button as well. use()
 * then emits the summary and closes the dialog.
 */
#include "ui/plan/results_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <variant>

#include "results/results_file.h"
#include "ui/controls.h"
#include "ui/plan/plan_texts.h"

namespace kelmira {

using controls::Named;
using controls::Words;

ResultsDialog::ResultsDialog(const QString& startFolder, std::vector<NamedPlace> named, QWidget* parent)
    : QDialog(parent), folder(startFolder), places(std::move(named)) {
    // places is kept as a member because each new reading looks its header names up in it.
    setObjectName("ResultsDialog");
    setWindowTitle(Words(plan_texts::kResultsTitle));
    auto* fileButton = Named(new QPushButton(Words(plan_texts::kResultsFile), this), "resultsFile",
                             plan_texts::kResultsFile, plan_texts::kHintResultsFile);
    auto* pasteButton = Named(new QPushButton(Words(plan_texts::kResultsPaste), this), "resultsPaste",
                              plan_texts::kResultsPaste, plan_texts::kHintResultsPaste);
    source = Named(new QLabel(Words(plan_texts::kResultsNothing), this), "resultsSource", plan_texts::kResultsSourceName,
                   nullptr);
    // By default QLabel guesses whether its text is rich text, so a name holding something like a
    // tag would be drawn as markup instead of shown letter for letter.
    source->setTextFormat(Qt::PlainText);  // a file's name
    account = Named(new QListWidget(this), "resultsAccount", plan_texts::kResultsAccountName, plan_texts::kHintResultsAccount);
    auto* buttons = new QDialogButtonBox(this);
    useButton = Named(buttons->addButton(Words(plan_texts::kResultsUse), QDialogButtonBox::AcceptRole), "resultsUse",
                      plan_texts::kResultsUse, nullptr);
    Named(buttons->addButton(QDialogButtonBox::Cancel), "resultsCancel", plan_texts::kResultsCancel, nullptr);
    // Nothing has been read yet, so there is nothing to hand on; readBytes enables the button once
    // a reading succeeds.
    useButton->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(fileButton);
    top->addWidget(pasteButton);
    top->addWidget(source, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(account, 1);
    all->addWidget(buttons);
    resize(520, 420);

    connect(fileButton, &QPushButton::clicked, this, &ResultsDialog::openFile);
    connect(pasteButton, &QPushButton::clicked, this, &ResultsDialog::paste);
    connect(buttons, &QDialogButtonBox::accepted, this, &ResultsDialog::use);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ResultsDialog::openFile() {
    const QString path = QFileDialog::getOpenFileName(this, Words(plan_texts::kResultsFile), folder,
                                                      Words(plan_texts::kResultsFilter));
    // A cancelled file dialog gives an empty path, and the earlier reading with its account stays
    // as it was.
    if (path.isEmpty()) return;
    // Kept before the file is opened, so the next file dialog starts in this folder even when the
    // reading fails.
    folder = QFileInfo(path).absolutePath();
    QFile file(path);
    // The size is asked before readAll, so a file over the limit is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxResultsBytes) {
        // The summary of an earlier file must go too, or the button would hand on results that the
        // list no longer describes.
        read.reset();
        useButton->setEnabled(false);
        account->clear();
        account->addItem(Words(plan_texts::kResultsUnopened).arg(QFileInfo(path).fileName(), file.errorString()));
        return;
    }
    readBytes(file.readAll(), QFileInfo(path).fileName(), path);
}

void ResultsDialog::paste() {
    // The clipboard's text goes through UTF-8 bytes so that it takes the same path as a file; the
    // empty last argument says that there is no file name.
    readBytes(QGuiApplication::clipboard()->text().toUtf8(), Words(plan_texts::kResultsPasted), {});
}

void ResultsDialog::readBytes(const QByteArray& bytes, const QString& from, const QString& fileName) {
    source->setText(from);
    account->clear();
    // The result is a variant: either a refusal with its message or a reading with its table.
    const auto reading = ReadResultsBytes(bytes, fileName, places);
    if (const auto* refused = std::get_if<ResultsRefused>(&reading)) {
        // nothing changes: the message names the line and why
        read.reset();
        account->addItem(refused->message);
    } else {
        const ResultsRead& got = std::get<ResultsRead>(reading);
        account->addItems(ResultsAccount(got));
        read = SummarizeResults(got.table);  // the bands only: no row goes further
    }
    useButton->setEnabled(read.has_value());
}

void ResultsDialog::use() {
    // read is empty before the first reading and after each refused one, and then the dialog stays
    // open.
    if (!read) return;
    // Emitted before accept, so a directly connected receiver has the results before the dialog
    // closes; the reference points into this dialog, and a receiver that needs the summary longer
    // must copy it.
    emit resultsChosen(*read);
    accept();
}

}  // namespace kelmira
