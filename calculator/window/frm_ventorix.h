#pragma once

#include <QWidget>

#include <array>
#include <cstddef>
#include <vector>

#include "calculator/logic/calculator_logic.h"
#include "calculator/logic/calculator_view.h"
#include "calculator/logic/form_window.h"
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
  void BindEvents();
  void Load();
  void Unload();
  void cmdClose_Click();
  void cmdClose_HighlightOn();
  void cmdClose_HighlightOff();
  QMenu& ResultMenu();
  void ShowResultMenu(const QPoint& where);
  void CopyResult();
  void CopyCalculation();

  PickList* ListWidget(List list) const;
  QLineEdit* BoxWidget(Box box) const;
  QLabel* LabelWidget(Label label) const;
  bool FocusTo(QWidget* control);
  double DotsPerInch() const;

  // The controls, made from the layout table and in its order; and the same again by the names
  // that the view operations give them.
  std::vector<QWidget*> controls_;
  std::array<PickList*, static_cast<std::size_t>(List::cboSAP) + 1> lists_{};
  std::array<QLineEdit*, static_cast<std::size_t>(Box::txtOA) + 1> boxes_{};
  std::array<QLabel*, static_cast<std::size_t>(Label::lblCFMR) + 1> labels_{};
  ThreeDButton* cmdClose = nullptr;
  // Not one of the window's nineteen controls: the note on how a quantity was read.
  QLabel* lblNOTE = nullptr;

  // The result box's context menu: the airflow, or the whole calculation, to the clipboard.
  // Made the first time it is asked for: nobody can open it before the window shows.
  QMenu* resultMenu_ = nullptr;
  QAction* copyResult_ = nullptr;
  QAction* copyCalculation_ = nullptr;

  CalculatorLogic logic_;
  bool loaded_ = false;
  bool unloaded_ = false;
};

}  // namespace calculator
