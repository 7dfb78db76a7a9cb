#include "settings/qsettings_store.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace settings {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The application name serves as organization and application alike.
class Section {
 public:
  Section(std::string_view appName, std::string_view section)
      : store_(QSettings::NativeFormat, QSettings::UserScope, FromUtf8(appName),
               FromUtf8(appName)) {
    store_.beginGroup(FromUtf8(section));
  }
  QSettings* operator->() { return &store_; }

 private:
  QSettings store_;
};

// A value edited by hand can hold anything QSettings understands: an unquoted "1, 2" comes
// back as a list, an @Variant(...) as some other type.
QString AsText(const QVariant& value) {
  if (value.typeId() == QMetaType::QStringList) {
    return value.toStringList().join(QLatin1Char(','));
  }
  return value.toString();
}

}  // namespace

std::string QSettingsStore::GetSetting(std::string_view appName, std::string_view section,
                                       std::string_view key, std::int16_t defaultValue) {
  const QVariant value = Section(appName, section)->value(FromUtf8(key));
  if (!value.isValid()) {
    return std::to_string(defaultValue);
  }
  return AsText(value).toStdString();
}

bool QSettingsStore::SaveSetting(std::string_view appName, std::string_view section,
                                 std::string_view key, std::string_view text) {
  Section store(appName, section);
  if (!store->isWritable()) {
    return false;
  }
  const QString name = FromUtf8(key);
  const QVariant earlier = store->value(name);
  store->setValue(name, FromUtf8(text));
  store->sync();
  if (store->status() == QSettings::NoError) {
    return true;
  }
  // QSettings shares unsaved changes between its objects in one process: take this one back,
  // so that a later read does not see a value that never reached the disk.
  if (earlier.isValid()) {
    store->setValue(name, earlier);
  } else {
    store->remove(name);
  }
  return false;
}

}  // namespace settings
