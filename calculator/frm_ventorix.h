#pragma once

#include <QWidget>

#include "calculator/calculator_logic.h"
#include "calculator/calculator_view.h"
#include "calculator/form_window.h"
#include "settings/settings_store.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace calculator {

class PickList;
class ThreeDButton;

// The calculator window. It only binds widgets to the logic: it carries out the view operations
// on its controls and passes the controls' events to the logic's handlers.
class frmVentorix : public QWidget, public CalculatorView, public FormWindow {
  Q_OBJECT

 public:
  explicit frmVentorix(settings::SettingsStore& store, QWidget* parent = nullptr);
  ~frmVentorix() override;

  // Loads the window the first time (position, lists, caption), then shows it. QWidget::show
  // alone would show a window that was never loaded.
  void LoadAndShow();

  // CalculatorView
  bool RemoveAllEntries(List list) override;
  bool AddEntry(List list, std::string_view text) override;
  std::optional<std::string> SelectedText(List list) override;
  std::optional<std::int16_t> SelectedPosition(List list) override;
  bool SetSelectedPosition(List list, std::int16_t position) override;
  bool GiveFocus(List list) override;
  std::optional<std::string> Text(Box box) override;
  bool SetText(Box box, std::string_view text) override;
  bool SetVisible(Box box, bool visible) override;
  std::optional<bool> IsEnabled(Box box) override;
  bool SetEnabled(Box box, bool enabled) override;
  bool GiveFocus(Box box) override;
  bool SetVisible(Label label, bool visible) override;
  bool SetQuantityNote(std::string_view note) override;

  // FormWindow
  std::string Name() const override;
  float Left() const override;
  float Top() const override;
  void SetLeft(float twips) override;
  void SetTop(float twips) override;
  bool IsMinimized() const override;
  bool TitleBarOnScreen() const override;
  void SetCaption(std::string_view caption) override;

 signals:
  // The unload has finished and the settings are written; the holder of the window lets it go.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void ApplyLayout();
  QWidget& Control(std::string_view name) const;
  void BindEvents();
  void Load();
  void Unload();
  void cmdClose_Click();
  void cmdClose_HighlightOn();
  void cmdClose_HighlightOff();
  void ShowResultMenu(const QPoint& where);
  void CopyResult();
  void CopyCalculation();

  QComboBox* ListWidget(List list) const;
  QLineEdit* BoxWidget(Box box) const;
  QLabel* LabelWidget(Label label) const;
  bool FocusTo(QWidget* control);
  double DotsPerInch() const;

  QLabel* lblAPP = nullptr;
  PickList* cboAPP = nullptr;
  PickList* cboSAP = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* lblCFMP = nullptr;
  QLineEdit* txtCFMP = nullptr;
  QLineEdit* txtCFMA = nullptr;
  QLabel* lblCFMA = nullptr;
  QLineEdit* txtCFMR = nullptr;
  QLabel* lblCFMR = nullptr;
  QLineEdit* txtPEOPLE = nullptr;
  QLabel* lblPEOPLE = nullptr;
  QLineEdit* txtAREA = nullptr;
  QLabel* lblAREA = nullptr;
  QLineEdit* txtROOMS = nullptr;
  QLabel* lblROOMS = nullptr;
  QLineEdit* txtOA = nullptr;
  QLabel* lblOA = nullptr;
  ThreeDButton* cmdClose = nullptr;
  // Not one of the window's nineteen controls: the note on how a quantity was read.
  QLabel* lblNOTE = nullptr;

  // The result box's context menu: the airflow, or the whole calculation, to the clipboard.
  QMenu* resultMenu_ = nullptr;
  QAction* copyResult_ = nullptr;
  QAction* copyCalculation_ = nullptr;

  CalculatorLogic logic_;
  bool loaded_ = false;
  bool unloaded_ = false;
};

}  // namespace calculator
