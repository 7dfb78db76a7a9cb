#include "calculator/frm_ventorix.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

#include <limits>

#include "calculator/form_layout.h"
#include "calculator/form_look.h"
#include "calculator/pick_list.h"
#include "calculator/result_copy.h"
#include "calculator/threed_button.h"
#include "calculator/twips.h"

// The images are compiled into a static library, where nothing would pull them in by itself.
static void LoadImages() {
  Q_INIT_RESOURCE(ventorix);
}

namespace calculator {
namespace {

constexpr char kWindowName[] = "frmVentorix";
const QKeySequence kCopyCalculationKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

// Where the window says how a quantity was read: to the right of the quantity row, across the
// free space up to the window's right margin, in navy, hidden until there is something to say.
constexpr ControlLayout kNoteLayout = {
    "lblNOTE",          ControlKind::Label, 2610,  1290, 3165, 315, "", 8.25, false, Colour::Navy,
    Colour::ButtonFace, Alignment::Left,    false, true};

template <typename Control>
Control* Make(QWidget* parent, const char* name) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

QLineEdit* MakeBox(QWidget* parent, const char* name) {
  auto* box = Make<QLineEdit>(parent, name);
  box->setMaxLength(std::numeric_limits<int>::max());  // no length limit
  return box;
}

// The label's text without its trailing blank names the control to its right for screen
// readers.
void Describe(QLabel* label, QWidget* control) {
  label->setBuddy(control);
  control->setAccessibleName(label->text().trimmed());
}

}  // namespace

frmVentorix::frmVentorix(settings::SettingsStore& store, QWidget* parent)
    : QWidget(parent), logic_(*this, store) {
  LoadImages();
  setObjectName(QString::fromLatin1(kWindowName));
  // A fixed single border with only the close box: no minimize, no maximize, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowIcon(QIcon(QStringLiteral(":/ventorix/cloud.xpm")));
  setFont(FontOf(8.25, false));  // before the controls, which take it over as they are made
  CreateControls();
  ApplyLayout();
  BindEvents();
}

frmVentorix::~frmVentorix() = default;

void frmVentorix::CreateControls() {
  lblAPP = Make<QLabel>(this, "lblAPP");
  cboAPP = Make<PickList>(this, "cboAPP");
  cboSAP = Make<PickList>(this, "cboSAP");
  Label1 = Make<QLabel>(this, "Label1");
  lblCFMP = Make<QLabel>(this, "lblCFMP");
  txtCFMP = MakeBox(this, "txtCFMP");
  txtCFMA = MakeBox(this, "txtCFMA");
  lblCFMA = Make<QLabel>(this, "lblCFMA");
  txtCFMR = MakeBox(this, "txtCFMR");
  lblCFMR = Make<QLabel>(this, "lblCFMR");
  txtPEOPLE = MakeBox(this, "txtPEOPLE");
  lblPEOPLE = Make<QLabel>(this, "lblPEOPLE");
  txtAREA = MakeBox(this, "txtAREA");
  lblAREA = Make<QLabel>(this, "lblAREA");
  txtROOMS = MakeBox(this, "txtROOMS");
  lblROOMS = Make<QLabel>(this, "lblROOMS");
  txtOA = MakeBox(this, "txtOA");
  lblOA = Make<QLabel>(this, "lblOA");
  cmdClose = Make<ThreeDButton>(this, "cmdClose");
  lblNOTE = Make<QLabel>(this, "lblNOTE");

  // Nothing can be typed or dropped into the result box; it hands its focus on anyway.
  txtOA->setReadOnly(true);
  txtOA->setToolTip(QStringLiteral("Airflow (cfm)"));
  cmdClose->setIcon(QIcon(QStringLiteral(":/ventorix/close.xpm")));
  cmdClose->setIconSize(QSize(15, 16));
  cmdClose->setAccessibleName(QStringLiteral("Close"));
}

void frmVentorix::ApplyLayout() {
  const double dpi = DotsPerInch();
  setFixedSize(PixelsFromTwips(kClientWidthTwips, dpi), PixelsFromTwips(kClientHeightTwips, dpi));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ColourOf(Colour::ButtonFace, palette));
  setPalette(palette);
  setAutoFillBackground(true);

  QWidget* previous = nullptr;
  for (const ControlLayout& layout : FormControls()) {
    QWidget& control = Control(layout.name);
    ApplyControlLayout(control, layout, dpi);
    if (layout.kind == ControlKind::Label) {
      control.setFocusPolicy(Qt::NoFocus);
    }
    if (previous != nullptr) {
      setTabOrder(previous, &control);
    }
    previous = &control;
  }
  // Both lists paint with one palette object, so that the style draws them from one cache entry.
  const QPalette listPalette = cboAPP->palette();
  cboAPP->SharePalette(listPalette);
  cboSAP->SharePalette(listPalette);
  ApplyControlLayout(*lblNOTE, kNoteLayout, dpi);
  lblNOTE->setFocusPolicy(Qt::NoFocus);
  Describe(lblAPP, cboAPP);
  Describe(Label1, cboSAP);
  Describe(lblCFMP, txtCFMP);
  Describe(lblCFMA, txtCFMA);
  Describe(lblCFMR, txtCFMR);
  Describe(lblPEOPLE, txtPEOPLE);
  Describe(lblAREA, txtAREA);
  Describe(lblROOMS, txtROOMS);
  Describe(lblOA, txtOA);
}

void frmVentorix::BindEvents() {
  // A pick by the user, also of the entry already selected. Positions set from code raise the
  // Click themselves (SetSelectedPosition), so currentIndexChanged is left alone.
  connect(cboAPP, &QComboBox::activated, this, [this] { logic_.ClassClick(); });
  connect(cboSAP, &QComboBox::activated, this, [this] { logic_.SpecificClick(); });
  for (auto* box : {txtPEOPLE, txtAREA, txtROOMS}) {
    connect(box, &QLineEdit::textChanged, this, [this] { logic_.QuantityChange(); });
  }
  txtOA->installEventFilter(this);
  connect(cmdClose, &QPushButton::clicked, this, &frmVentorix::cmdClose_Click);
  connect(cmdClose, &ThreeDButton::HighlightOn, this, &frmVentorix::cmdClose_HighlightOn);
  connect(cmdClose, &ThreeDButton::HighlightOff, this, &frmVentorix::cmdClose_HighlightOff);

  // The result box hands its focus on, so nothing in it can be selected and copied; its menu
  // and a window-wide shortcut copy instead.
  resultMenu_ = new QMenu(this);
  copyResult_ =
      resultMenu_->addAction(QStringLiteral("Copy Result"), this, &frmVentorix::CopyResult);
  copyCalculation_ = resultMenu_->addAction(QStringLiteral("Copy Calculation"), this,
                                            &frmVentorix::CopyCalculation);
  // Shown beside the entry; the window-wide shortcut below is what answers the keys.
  copyCalculation_->setShortcut(kCopyCalculationKeys);
  copyCalculation_->setShortcutContext(Qt::WidgetShortcut);
  copyCalculation_->setShortcutVisibleInContextMenu(true);
  txtOA->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(txtOA, &QWidget::customContextMenuRequested, this, &frmVentorix::ShowResultMenu);
  auto* copyShortcut = new QShortcut(kCopyCalculationKeys, this);
  connect(copyShortcut, &QShortcut::activated, this, &frmVentorix::CopyCalculation);
}

void frmVentorix::ShowResultMenu(const QPoint& where) {
  const bool rateShown = ResultCopyFromView(*this).has_value();
  copyResult_->setEnabled(rateShown);
  copyCalculation_->setEnabled(rateShown);
  resultMenu_->popup(txtOA->mapToGlobal(where));
}

void frmVentorix::CopyResult() {
  if (const auto copy = ResultCopyFromView(*this)) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(copy->result));
  }
}

void frmVentorix::CopyCalculation() {
  if (const auto copy = ResultCopyFromView(*this)) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(copy->calculation));
  }
}

void frmVentorix::LoadAndShow() {
  if (!loaded_) {
    Load();
  }
  show();
}

void frmVentorix::Load() {
  loaded_ = true;
  logic_.Load(*this);
}

void frmVentorix::Unload() {
  unloaded_ = true;
  logic_.Unload(*this);  // a value that could not be stored keeps its earlier one
  emit Unloaded();
}

void frmVentorix::closeEvent(QCloseEvent* event) {
  // Nothing may cancel a close.
  if (!unloaded_) {
    Unload();
  }
  event->accept();
}

bool frmVentorix::eventFilter(QObject* watched, QEvent* event) {
  if (watched != txtOA) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      logic_.ResultGotFocus();
      return true;  // the box never takes the focus, so no caret starts blinking in it
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        txtOA->setFocus(Qt::MouseFocusReason);  // and on at once; nothing gets selected
        return true;
      }
      return false;
    case QEvent::MouseMove:
      return true;
    default:
      return false;
  }
}

void frmVentorix::cmdClose_Click() {
  hide();
  close();
}

void frmVentorix::cmdClose_HighlightOn() {
  SetButtonHighlight(*cmdClose, true);
}

void frmVentorix::cmdClose_HighlightOff() {
  SetButtonHighlight(*cmdClose, false);
}

QWidget& frmVentorix::Control(std::string_view name) const {
  auto* control = findChild<QWidget*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
  if (control != nullptr) {
    return *control;
  }
  // The layout table and the controls are written together; a name in one and not the other
  // is a fault of the build, not of anything a user does.
  qFatal("The window has no control named %.*s", static_cast<int>(name.size()), name.data());
}

QComboBox* frmVentorix::ListWidget(List list) const {
  return list == List::cboAPP ? cboAPP : cboSAP;
}

QLineEdit* frmVentorix::BoxWidget(Box box) const {
  switch (box) {
    case Box::txtCFMP:
      return txtCFMP;
    case Box::txtCFMA:
      return txtCFMA;
    case Box::txtCFMR:
      return txtCFMR;
    case Box::txtPEOPLE:
      return txtPEOPLE;
    case Box::txtAREA:
      return txtAREA;
    case Box::txtROOMS:
      return txtROOMS;
    case Box::txtOA:
      return txtOA;
  }
  return nullptr;
}

QLabel* frmVentorix::LabelWidget(Label label) const {
  switch (label) {
    case Label::lblPEOPLE:
      return lblPEOPLE;
    case Label::lblCFMP:
      return lblCFMP;
    case Label::lblAREA:
      return lblAREA;
    case Label::lblCFMA:
      return lblCFMA;
    case Label::lblROOMS:
      return lblROOMS;
    case Label::lblCFMR:
      return lblCFMR;
  }
  return nullptr;
}

bool frmVentorix::RemoveAllEntries(List list) {
  ListWidget(list)->clear();
  return true;
}

bool frmVentorix::AddEntry(List list, std::string_view text) {
  QComboBox* combo = ListWidget(list);
  const int selected = combo->currentIndex();
  combo->addItem(QString::fromUtf8(text));
  // A list that gets its first entry selects it by itself; adding must leave no selection.
  combo->setCurrentIndex(selected);
  return true;
}

std::optional<std::string> frmVentorix::SelectedText(List list) {
  const QComboBox* combo = ListWidget(list);
  return combo->currentIndex() < 0 ? std::string() : combo->currentText().toStdString();
}

std::optional<std::int16_t> frmVentorix::SelectedPosition(List list) {
  return static_cast<std::int16_t>(ListWidget(list)->currentIndex());
}

bool frmVentorix::SetSelectedPosition(List list, std::int16_t position) {
  QComboBox* combo = ListWidget(list);
  if (position < -1 || position >= combo->count()) {
    return false;
  }
  combo->setCurrentIndex(position);
  // Every position set from code raises the Click, -1 with nothing selected included.
  if (list == List::cboAPP) {
    logic_.ClassClick();
  } else {
    logic_.SpecificClick();
  }
  return true;
}

bool frmVentorix::FocusTo(QWidget* control) {
  if (!isVisible() || !control->isVisible() || !control->isEnabled()) {
    return false;
  }
  control->setFocus(Qt::OtherFocusReason);
  return true;
}

bool frmVentorix::GiveFocus(List list) {
  return FocusTo(ListWidget(list));
}

std::optional<std::string> frmVentorix::Text(Box box) {
  return BoxWidget(box)->text().toStdString();
}

bool frmVentorix::SetText(Box box, std::string_view text) {
  QLineEdit* control = BoxWidget(box);
  control->setText(QString::fromUtf8(text));
  // A text too long for its box shows its beginning: the end of " 37037036703" would read
  // as another, plausible airflow.
  control->setCursorPosition(0);
  return true;
}

bool frmVentorix::SetVisible(Box box, bool visible) {
  BoxWidget(box)->setVisible(visible);
  return true;
}

std::optional<bool> frmVentorix::IsEnabled(Box box) {
  return BoxWidget(box)->isEnabled();
}

bool frmVentorix::SetEnabled(Box box, bool enabled) {
  BoxWidget(box)->setEnabled(enabled);
  return true;
}

bool frmVentorix::GiveFocus(Box box) {
  return FocusTo(BoxWidget(box));
}

bool frmVentorix::SetVisible(Label label, bool visible) {
  LabelWidget(label)->setVisible(visible);
  return true;
}

bool frmVentorix::SetQuantityNote(std::string_view note) {
  const QString text = QString::fromUtf8(note);
  if (lblNOTE->toolTip() == text) {
    return true;  // every keystroke asks; most change nothing
  }
  lblNOTE->setText(lblNOTE->fontMetrics().elidedText(text, Qt::ElideRight, lblNOTE->width()));
  lblNOTE->setToolTip(text);
  lblNOTE->setAccessibleName(text);
  lblNOTE->setVisible(!text.isEmpty());
  for (QLineEdit* box : {txtPEOPLE, txtAREA, txtROOMS}) {
    box->setToolTip(text);
    box->setAccessibleDescription(text);
  }
  return true;
}

std::string frmVentorix::Name() const {
  return kWindowName;
}

double frmVentorix::DotsPerInch() const {
  const QScreen* where = screen();
  return where != nullptr ? where->logicalDotsPerInch() : 96.0;
}

float frmVentorix::Left() const {
  return TwipsFromPixels(pos().x(), DotsPerInch());
}

float frmVentorix::Top() const {
  return TwipsFromPixels(pos().y(), DotsPerInch());
}

void frmVentorix::SetLeft(float twips) {
  move(PixelsFromTwips(twips, DotsPerInch()), pos().y());
}

void frmVentorix::SetTop(float twips) {
  move(pos().x(), PixelsFromTwips(twips, DotsPerInch()));
}

bool frmVentorix::IsMinimized() const {
  return isMinimized();
}

bool frmVentorix::TitleBarOnScreen() const {
  const int titleHeight = std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight));
  const QRect titleBar(pos(), QSize(frameGeometry().width(), titleHeight));
  for (const QScreen* each : QGuiApplication::screens()) {
    if (each->geometry().intersects(titleBar)) {
      return true;
    }
  }
  return false;
}

void frmVentorix::SetCaption(std::string_view caption) {
  setWindowTitle(QString::fromUtf8(caption));
}

}  // namespace calculator
