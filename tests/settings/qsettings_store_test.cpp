/*
 * Checks the QSettings store against real files in a temporary folder, from both sides: some tests
 * write the file by hand and read it through the store, others write through the store and look at
 * the file. Read and Write each build a store for a single call, so no value can be carried over
 * inside a store object. The last tests make the folder unusable and expect a write to report
 * failure.
 */
#include "settings/qsettings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <string>

#include "settings/settings_keys.h"

namespace settings {
namespace {

// Points the user's settings at a folder of the test's own.
class QSettingsStoreTest : public testing::Test {
 protected:
  // The path has to be set before a QSettings is constructed, since existing objects keep their
  // old one. An invalid folder stops here, before the test body runs.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
  }

  std::string Read(std::string_view key) {
    return QSettingsStore().GetSetting(kApplicationName, kSection, key, kDefaultValue);
  }
  bool Write(std::string_view key, std::string_view text) {
    return QSettingsStore().SaveSetting(kApplicationName, kSection, key, text);
  }
  QString FilePath() const { return folder_.filePath("Orvanta/Orvanta.conf"); }
  // A failed ASSERT leaves only this helper, not the test that called it. The file is closed, and
  // so flushed, when the local QFile goes out of scope.
  void WriteFile(const QByteArray& content) {
    ASSERT_TRUE(QDir(folder_.path()).mkpath("Orvanta"));
    QFile file(FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  // A file that cannot be opened gives the same empty array as an empty file.
  QByteArray FileContent() const {
    QFile file(FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir folder_;
};

TEST_F(QSettingsStoreTest, AMissingKeyReadsAsZero) {
  // Checked first with no file at all, then with a file that holds only another key.
  EXPECT_EQ(Read("Ventorix-cboAPP"), "0");
  WriteFile("[Settings]\nVentorix-cboSAP=3\n");
  EXPECT_EQ(Read("Ventorix-cboAPP"), "0");
  EXPECT_EQ(Read("Ventorix-cboSAP"), "3");
}

TEST_F(QSettingsStoreTest, AWrittenValueReadsBackInALaterStore) {
  ASSERT_TRUE(Write("frmVentorix-Left", "1500"));
  ASSERT_TRUE(Write("frmVentorix-Top", "-60"));
  ASSERT_TRUE(Write("Ventorix-cboSAP", "-1"));
  EXPECT_EQ(Read("frmVentorix-Left"), "1500");
  EXPECT_EQ(Read("frmVentorix-Top"), "-60");
  EXPECT_EQ(Read("Ventorix-cboSAP"), "-1");
  const QByteArray content = FileContent();
  EXPECT_TRUE(content.contains("[Settings]")) << content.toStdString();
  EXPECT_TRUE(content.contains("frmVentorix-Left=1500")) << content.toStdString();
}

TEST_F(QSettingsStoreTest, HandEditedValuesReadAsSomeText) {
  WriteFile(
      "[Settings]\n"
      "frmVentorix-Left=\n"
      "frmVentorix-Top=abc\n"
      "Ventorix-cboAPP=1, 2\n"
      "Ventorix-cboSAP=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\xffgarbage)\n"
      "Long=" +
      QByteArray(10000, '7') +
      "\n"
      "Invalid=@Invalid()\n"
      "Bytes=\xff\xfe\x80"
      "9\n"
      "Escaped=\"12\\n\"\n");
  // A key with nothing after the equals sign is present, so it reads as empty text and not as the
  // default.
  EXPECT_EQ(Read("frmVentorix-Left"), "");
  EXPECT_EQ(Read("frmVentorix-Top"), "abc");
  // The INI reader splits at an unquoted comma and drops the space after it, so the two parts come
  // back joined by a bare comma.
  EXPECT_EQ(Read("Ventorix-cboAPP"), "1,2");
  EXPECT_EQ(Read("Ventorix-cboSAP"), "0");  // a variant that does not load reads as missing
  EXPECT_EQ(Read("Long"), std::string(10000, '7'));
  EXPECT_EQ(Read("Invalid"), "0");
  // The literal is split before the 9 because a hex escape takes in every hex digit that follows
  // it.
  EXPECT_EQ(Read("Bytes"),
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "9");  // each bad byte U+FFFD
  // The file holds a backslash and an n inside quotes, which the INI reader turns into a line
  // feed.
  EXPECT_EQ(Read("Escaped"), "12\n");
}

TEST_F(QSettingsStoreTest, AWriteReplacesTheFileWhole) {
  ASSERT_TRUE(Write("frmVentorix-Left", "1500"));
  struct stat before {};
  ASSERT_EQ(stat(FilePath().toLocal8Bit().constData(), &before), 0);
  ASSERT_TRUE(Write("frmVentorix-Left", "30"));
  struct stat after {};
  ASSERT_EQ(stat(FilePath().toLocal8Bit().constData(), &after), 0);
  // A new file renamed over the old one, never the old one rewritten in place.
  EXPECT_NE(before.st_ino, after.st_ino);
  // Also shows that no temporary or lock file stays behind.
  EXPECT_EQ(QDir(folder_.filePath("Orvanta")).entryList(QDir::Files), QStringList{"Orvanta.conf"});
}

TEST_F(QSettingsStoreTest, TwoStoresWritingDifferentKeysKeepBoth) {
  QSettingsStore first;
  QSettingsStore second;
  // The writes alternate so that the first store writes again after the second. A store saving a
  // stale copy of the whole file would lose the second store's key.
  ASSERT_TRUE(first.SaveSetting(kApplicationName, kSection, "Ventorix-cboAPP", "4"));
  ASSERT_TRUE(second.SaveSetting(kApplicationName, kSection, "Ventorix-cboSAP", "2"));
  ASSERT_TRUE(first.SaveSetting(kApplicationName, kSection, "frmVentorix-Left", "15"));
  EXPECT_EQ(Read("Ventorix-cboAPP"), "4");
  EXPECT_EQ(Read("Ventorix-cboSAP"), "2");
  EXPECT_EQ(Read("frmVentorix-Left"), "15");
}

TEST_F(QSettingsStoreTest, AFileWhereTheFolderShouldBeFailsTheWrite) {
  QFile blocker(folder_.filePath("Orvanta"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(Write("Ventorix-cboAPP", "4"));
  EXPECT_EQ(Read("Ventorix-cboAPP"), "0");
}

TEST_F(QSettingsStoreTest, AReadOnlyFolderFailsTheWriteAndKeepsTheFile) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root writes into read-only folders; the file-for-folder test covers this";
  }
  ASSERT_TRUE(Write("Ventorix-cboAPP", "4"));
  const QByteArray before = FileContent();
  const QString folder = folder_.filePath("Orvanta");
  // Read and execute stay, so the file can still be found and read, but no entry can be created or
  // renamed in the folder.
  ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  EXPECT_FALSE(Write("Ventorix-cboAPP", "7"));
  // Write permission comes back before the test ends, or the temporary folder could not be
  // emptied. The EXPECT above does not stop the test, so this line runs even when it fails.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(FileContent(), before);
  EXPECT_EQ(Read("Ventorix-cboAPP"), "4");
}

}  // namespace
}  // namespace settings
