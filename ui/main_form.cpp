// Start-up and the window: builds every control from the design table.
#include "ui/main_form.h"

#include "ui/controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimeEdit>
#include <QTranslator>
#include <algorithm>
#include <vector>

#include "ui/form_design.h"
#include "ui/qt_words.h"
#include "ui/texts.h"
#include "ui/time_picker.h"

namespace kelmira {

namespace {

// The Japanese system time format: hours without a leading zero.

// A design font in pixels. Where the design family is not installed, the font
// names the installed stand-in directly: asking for a missing family makes the
// font matcher sort every font on the system, for each script, at start-up.
QFont DesignFont(const char* family, int pixelSize, QFont::StyleHint hint) {
    QString name = QString::fromUtf8(family);
    if (!QFontDatabase::hasFamily(name)) {
        const QStringList standIns = QFont::substitutes(name);
        const auto installed = std::ranges::find_if(standIns, &QFontDatabase::hasFamily);
        if (installed != standIns.end()) name = *installed;
    }
    QFont font(name);
    font.setPixelSize(pixelSize);
    font.setStyleHint(hint);
    return font;
}

// The design's Windows font families, mapped to the Japanese families that a
// Debian desktop has, so that kana never fall back to a Latin face.
void SubstituteDesignFonts() {
    QFont::insertSubstitutions(QString::fromUtf8(texts::kFormFont), {"IPAPGothic", "Noto Sans CJK JP"});
    QFont::insertSubstitutions(QString::fromUtf8(texts::kFixedFont), {"IPAGothic", "Noto Sans Mono CJK JP"});
}

// Qt's own dialogs (files, printing, the print preview, a text box's context menu) in
// Japanese, as the rest of the window: Qt's translation of its base module, from
// Debian's qt6-translations-l10n, installed once for the application. Without the
// file they stay in English.
void TranslateQtDialogs() {
    constexpr char kQtBase[] = "qtbase_ja";
    if (qApp->findChild<QTranslator*>(kQtBase, Qt::FindDirectChildrenOnly)) return;
    auto* qtBase = new QTranslator(qApp);
    qtBase->setObjectName(kQtBase);
    if (qtBase->load(kQtBase, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtBase);
        // and the few words it lacks, asked first (the last installed is asked first)
        QCoreApplication::installTranslator(new QtWordsTranslator(qtBase));
    } else {
        delete qtBase;
    }
}

QWidget* CreateControl(const ControlDesign& d, QWidget* parent) {
    const QString text = QString::fromUtf8(d.text);
    switch (d.kind) {
    case ControlKind::Bevel: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return frame;
    }
    case ControlKind::Label: return new QLabel(text, parent);
    case ControlKind::GroupBox: return new QGroupBox(text, parent);
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        for (const texts::Preset& preset : texts::kPresets) combo->addItem(QString::fromUtf8(preset.shown));
        return combo;
    }
    case ControlKind::Edit: return new QLineEdit(text, parent);
    case ControlKind::Button: return new QPushButton(text, parent);
    case ControlKind::RadioButton: return new QRadioButton(text, parent);
    case ControlKind::TimePicker: {
        auto* picker = new TimePicker(QTime::fromString(text, controls::kSpanFormat), parent);
        picker->setDisplayFormat(controls::kSpanFormat);
        return picker;
    }
    case ControlKind::ListBox: return new QListWidget(parent);
    }
    return nullptr;
}

// What a screen reader says of a control: its caption, or its hint where it has
// none; the hint again as the description.
void Describe(QWidget* control, const ControlDesign& d) {
    const bool captioned = d.kind == ControlKind::Label || d.kind == ControlKind::GroupBox ||
                           d.kind == ControlKind::Button || d.kind == ControlKind::RadioButton;
    const char* name = captioned ? d.text : d.hint;
    if (name) control->setAccessibleName(QString::fromUtf8(name));
    if (d.hint) control->setAccessibleDescription(QString::fromUtf8(d.hint));
}

// The design sizes suit the design fonts; a stand-in family may run a pixel or
// two wider, so a caption grows to its text rather than lose its last letter.
void FitText(QWidget* control, ControlKind kind) {
    if (kind == ControlKind::Label) control->resize(control->size().expandedTo(control->sizeHint()));
    if (kind == ControlKind::RadioButton) control->resize(std::max(control->width(), control->sizeHint().width()), control->height());
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setupWindow();
    setupControls();
    setupTabOrder();
    setupDistanceBand();
    setupLapAndGoalBand();
    setupMenu();
    setupPlanEntry();
    setupPredictEntry();
    setupRaceEntries();
    FormCreate();
}

void TForm1::FormCreate() { LapKm = 1; }

void TForm1::setupWindow() {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(texts::kTitle));
    setAccessibleName(QString::fromUtf8(texts::kTitle));
    // a fixed window with a close box only
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kFormWidth, kFormHeight);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    SubstituteDesignFonts();
    TranslateQtDialogs();
    setFont(DesignFont(texts::kFormFont, kFormFontPixels, QFont::SansSerif));
    setWindowIcon(QIcon(":/icons/kelmira-32.png"));
}

void TForm1::setupControls() {
    for (const ControlDesign& d : FormDesign()) {
        QWidget* parent = d.parent ? findChild<QWidget*>(d.parent) : this;
        QWidget* control = CreateControl(d, parent);
        control->setObjectName(d.name);
        control->setGeometry(d.left, d.top, d.width, d.height);
        if (d.hint) control->setToolTip(QString::fromUtf8(d.hint));
        Describe(control, d);
        if (d.font) {
            const bool fixed = d.kind == ControlKind::ListBox;
            control->setFont(DesignFont(d.font, d.pixelSize, fixed ? QFont::TypeWriter : QFont::SansSerif));
        }
        FitText(control, d.kind);
        control->setHidden(!d.visible);
    }
    const auto control = [this]<typename T>(T*& field, const char* name) {
        field = findChild<T*>(name);
        Q_ASSERT(field);
    };
    control(Bevel1, "Bevel1");
    control(Bevel2, "Bevel2");
    control(Label1, "Label1");
    control(Label2, "Label2");
    control(Label3, "Label3");
    control(Label4, "Label4");
    control(lblLosLap, "lblLosLap");
    control(GroupBox1, "GroupBox1");
    control(LapListBox, "LapListBox");
    control(cmb1, "cmb1");
    control(Edit1, "Edit1");
    control(Button1, "Button1");
    control(Button2, "Button2");
    control(RadioButton1, "RadioButton1");
    control(RadioButton2, "RadioButton2");
    control(dtpLap, "dtpLap");
    control(dtpTime, "dtpTime");
    control(dtLos, "dtLos");
    control(dtpLosLap, "dtpLosLap");
    control(LapList, "LapList");
}

// The design gives a tab position within each parent; the focus chain runs
// through the form's controls in that order, entering each group in its own.
void TForm1::setupTabOrder() {
    const auto inOrder = [](const char* parent) {
        std::vector<const ControlDesign*> stops;
        for (const ControlDesign& d : FormDesign()) {
            const bool sameParent = parent ? (d.parent && qstrcmp(d.parent, parent) == 0) : !d.parent;
            if (sameParent && d.tab >= 0) stops.push_back(&d);
        }
        std::ranges::sort(stops, {}, &ControlDesign::tab);
        return stops;
    };
    QWidget* previous = nullptr;
    const auto chain = [&](const char* name) {
        QWidget* next = findChild<QWidget*>(name);
        if (previous) setTabOrder(previous, next);
        previous = next;
    };
    for (const ControlDesign* d : inOrder(nullptr)) {
        if (d->kind != ControlKind::GroupBox) {
            chain(d->name);
            continue;
        }
        for (const ControlDesign* child : inOrder(d->name)) chain(child->name);
    }
}

void TForm1::setupDistanceBand() {
    cmb1->setCurrentIndex(texts::kMarathonPreset);
    // activated: the user's pick only, never a selection made by the program
    connect(cmb1, &QComboBox::activated, this, &TForm1::cmb1Change);
    Edit1->installEventFilter(this);
}

void TForm1::setupLapAndGoalBand() {
    lapUnit = new QButtonGroup(this);
    lapUnit->addButton(RadioButton1, 1);  // the id is the lap length in km
    lapUnit->addButton(RadioButton2, 5);
    RadioButton1->setChecked(true);
    // toggled, not clicked: a screen reader's Toggle action checks a button without a click
    connect(lapUnit, &QButtonGroup::idToggled, this, [this](int tag, bool checked) {
        if (checked) RadioButton1Click(tag);
    });
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    for (QTimeEdit* picker : {dtpLap, dtpTime, dtLos, dtpLosLap}) picker->installEventFilter(this);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, &TForm1::copyPaceBand);
}

void TForm1::setupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    const auto item = [this](const char* name, const char* caption, void (TForm1::*handler)()) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(caption));
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    About1 = item("About1", texts::kMenuVersion, &TForm1::About1Click);
    N1 = item("N1", texts::kMenuCopyright, &TForm1::N1Click);
    N2 = item("N2", texts::kMenuRequests, &TForm1::N2Click);
}

}  // namespace kelmira
