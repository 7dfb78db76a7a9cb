#include "calculator/window/module1.h"

#include <QApplication>

#include "calculator/window/frm_ventorix.h"
#include "settings/qsettings_store.h"

namespace calculator {
namespace {

settings::SettingsStore& UserSettings() {
  static settings::QSettingsStore store;
  return store;
}

}  // namespace

frmVentorix& WindowReference::Get() {
  if (window_ == nullptr) {
    window_ = new frmVentorix(UserSettings());
    QObject::connect(window_, &frmVentorix::Unloaded, [this] { Clear(); });
  }
  return *window_;
}

void WindowReference::Clear() {
  if (window_ != nullptr) {
    window_->deleteLater();  // it is still inside its own close event
    window_ = nullptr;
  }
}

namespace Module1 {

WindowReference& TheWindow() {
  static WindowReference reference;
  return reference;
}

int Main() {
  // The program ends when its window is gone, not when the last window is hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  frmVentorix& window = TheWindow().Get();
  QObject::connect(&window, &QObject::destroyed, qApp, &QCoreApplication::quit);
  window.LoadAndShow();
  QApplication::exec();
  return 0;
}

}  // namespace Module1
}  // namespace calculator
