#include "calculator/window/frm_ventorix.h"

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
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

#include <limits>
#include <variant>

#include "calculator/logic/result_copy.h"
#include "calculator/logic/row_pairs.h"
#include "calculator/logic/twips.h"
#include "calculator/window/form_layout.h"
#include "calculator/window/form_look.h"
#include "calculator/window/pick_list.h"
#include "calculator/window/threed_button.h"

namespace calculator {
namespace {

// The images as XPM data compiled into the program. A pixmap made from the data is read by
// Qt's own XPM reader at once; one loaded from a file or a resource path first has every
// installed image plugin (gif, ico, jpeg...) opened and asked whether it reads it, about 2.5 ms
// of start-up that nothing needs.
#include "calculator/window/resources/close.xpm"
#include "calculator/window/resources/cloud.xpm"

constexpr char kWindowName[] = "frmVentorix";
const QKeySequence kCopyCalculationKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

// Where the window says how a quantity was read: to the right of the quantity row, across the
// free space up to the window's right margin, in navy, hidden until there is something to say.
constexpr ControlLayout kNoteLayout = {"lblNOTE",
                                       ControlKind::Label,
                                       ViewControl{},
                                       "",
                                       2610,
                                       1290,
                                       3165,
                                       315,
                                       "",
                                       8.25,
                                       false,
                                       Colour::Navy,
                                       Colour::ButtonFace,
                                       Alignment::Left,
                                       false,
                                       true};

QWidget* MakeOfKind(ControlKind kind, QWidget* parent) {
  switch (kind) {
    case ControlKind::Label:
      return new QLabel(parent);
    case ControlKind::List:
      return new PickList(parent);
    case ControlKind::TextBox: {
      auto* box = new QLineEdit(parent);
      box->setMaxLength(std::numeric_limits<int>::max());  // no length limit
      return box;
    }
    case ControlKind::Button:
      return new ThreeDButton(parent);
  }
  return nullptr;
}

// The control of a layout row, named as the row names it.
QWidget* Make(const ControlLayout& layout, QWidget* parent) {
  QWidget* control = MakeOfKind(layout.kind, parent);
  control->setObjectName(QString::fromUtf8(layout.name));
  return control;
}

template <typename Enum>
constexpr std::size_t IndexOf(Enum value) {
  return static_cast<std::size_t>(value);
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
  setObjectName(QString::fromLatin1(kWindowName));
  // A fixed single border with only the close box: no minimize, no maximize, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowIcon(QIcon(QPixmap(cloud)));
  setFont(FontOf(8.25, false));  // before the controls, which take it over as they are made
  CreateControls();
  ApplyLayout();
  BindEvents();
}

frmVentorix::~frmVentorix() = default;

// Every control as the layout table has it, known by the name the view operations give it.
void frmVentorix::CreateControls() {
  for (const ControlLayout& layout : FormControls()) {
    QWidget* control = Make(layout, this);
    controls_.push_back(control);
    if (const auto* list = std::get_if<List>(&layout.view)) {
      lists_[IndexOf(*list)] = static_cast<PickList*>(control);
    } else if (const auto* box = std::get_if<Box>(&layout.view)) {
      boxes_[IndexOf(*box)] = static_cast<QLineEdit*>(control);
    } else if (const auto* label = std::get_if<Label>(&layout.view)) {
      labels_[IndexOf(*label)] = static_cast<QLabel*>(control);
    } else if (layout.kind == ControlKind::Button) {
      cmdClose = static_cast<ThreeDButton*>(control);
    }
  }
  lblNOTE = static_cast<QLabel*>(Make(kNoteLayout, this));

  // Nothing can be typed or dropped into the result box; it hands its focus on anyway.
  QLineEdit* result = BoxWidget(Box::txtOA);
  result->setReadOnly(true);
  result->setToolTip(QStringLiteral("Airflow (cfm)"));
  cmdClose->setIcon(QIcon(QPixmap(close_cross)));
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

  const auto layouts = FormControls();
  QWidget* previous = nullptr;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    QWidget& control = *controls_[i];
    ApplyControlLayout(control, layouts[i], dpi);
    if (layouts[i].kind == ControlKind::Label) {
      control.setFocusPolicy(Qt::NoFocus);
    }
    if (previous != nullptr) {
      setTabOrder(previous, &control);
    }
    previous = &control;
  }
  // A label names the control to its right for screen readers.
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    for (std::size_t named = 0; named < layouts.size(); ++named) {
      if (!layouts[i].names.empty() && layouts[named].name == layouts[i].names) {
        Describe(static_cast<QLabel*>(controls_[i]), controls_[named]);
      }
    }
  }
  // Both lists paint with one palette object, so that the style draws them from one cache entry.
  const QPalette listPalette = ListWidget(List::cboAPP)->palette();
  for (PickList* list : lists_) {
    list->SharePalette(listPalette);
  }
  ApplyControlLayout(*lblNOTE, kNoteLayout, dpi);
  lblNOTE->setFocusPolicy(Qt::NoFocus);
}

void frmVentorix::BindEvents() {
  // A pick by the user, also of the entry already selected. Positions set from code raise the
  // Click themselves (SetSelectedPosition), so currentIndexChanged is left alone.
  connect(ListWidget(List::cboAPP), &QComboBox::activated, this, [this] { logic_.ClassClick(); });
  connect(ListWidget(List::cboSAP), &QComboBox::activated, this,
          [this] { logic_.SpecificClick(); });
  for (const RowPair& pair : kRowPairs) {
    connect(BoxWidget(pair.quantityBox), &QLineEdit::textChanged, this,
            [this] { logic_.QuantityChange(); });
  }
  QLineEdit* result = BoxWidget(Box::txtOA);
  result->installEventFilter(this);
  connect(cmdClose, &QPushButton::clicked, this, &frmVentorix::cmdClose_Click);
  connect(cmdClose, &ThreeDButton::HighlightOn, this, &frmVentorix::cmdClose_HighlightOn);
  connect(cmdClose, &ThreeDButton::HighlightOff, this, &frmVentorix::cmdClose_HighlightOff);

  // The result box hands its focus on, so nothing in it can be selected and copied; its menu
  // and a window-wide shortcut copy instead.
  result->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(result, &QWidget::customContextMenuRequested, this, &frmVentorix::ShowResultMenu);
  auto* copyShortcut = new QShortcut(kCopyCalculationKeys, this);
  connect(copyShortcut, &QShortcut::activated, this, &frmVentorix::CopyCalculation);
}

// Built the first time it is asked for rather than with the window (about 0.5 ms of start-up
// for a menu nobody can open before the window shows).
QMenu& frmVentorix::ResultMenu() {
  if (resultMenu_ == nullptr) {
    resultMenu_ = new QMenu(this);
    copyResult_ =
        resultMenu_->addAction(QStringLiteral("Copy Result"), this, &frmVentorix::CopyResult);
    copyCalculation_ = resultMenu_->addAction(QStringLiteral("Copy Calculation"), this,
                                              &frmVentorix::CopyCalculation);
    // Shown beside the entry; the window-wide shortcut is what answers the keys.
    copyCalculation_->setShortcut(kCopyCalculationKeys);
    copyCalculation_->setShortcutContext(Qt::WidgetShortcut);
    copyCalculation_->setShortcutVisibleInContextMenu(true);
  }
  return *resultMenu_;
}

void frmVentorix::ShowResultMenu(const QPoint& where) {
  QMenu& menu = ResultMenu();
  const bool rateShown = ResultCopyFromView(*this).has_value();
  copyResult_->setEnabled(rateShown);
  copyCalculation_->setEnabled(rateShown);
  menu.popup(BoxWidget(Box::txtOA)->mapToGlobal(where));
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
  QLineEdit* result = BoxWidget(Box::txtOA);
  if (watched != result) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      logic_.ResultGotFocus();
      return true;  // the box never takes the focus, so no caret starts blinking in it
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        result->setFocus(Qt::MouseFocusReason);  // and on at once; nothing gets selected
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

PickList* frmVentorix::ListWidget(List list) const {
  return lists_[IndexOf(list)];
}

QLineEdit* frmVentorix::BoxWidget(Box box) const {
  return boxes_[IndexOf(box)];
}

QLabel* frmVentorix::LabelWidget(Label label) const {
  return labels_[IndexOf(label)];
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
  for (const RowPair& pair : kRowPairs) {
    BoxWidget(pair.quantityBox)->setToolTip(text);
    BoxWidget(pair.quantityBox)->setAccessibleDescription(text);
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
