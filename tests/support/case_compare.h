// Qt Test keeps no trace of the case a check belongs to, as GoogleTest's SCOPED_TRACE does: the
// checks of a table's rows, made in a loop, name their row in the check's message instead.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

#include <memory>

namespace case_compare {

// "<name>: <actual>, expected <expected>", each value written as QCOMPARE writes it.
template <typename Actual, typename Expected>
QByteArray Mismatch(const QString& name, const Actual& actual, const Expected& expected) {
  const std::unique_ptr<char[]> actualText(QTest::toString(actual));
  const std::unique_ptr<char[]> expectedText(QTest::toString(expected));
  return name.toUtf8() + ": " + (actualText ? actualText.get() : "(no text)") + ", expected " +
         (expectedText ? expectedText.get() : "(no text)");
}

}  // namespace case_compare

// QCOMPARE for one row of a table: where the values differ, the message names the row. The
// message is written only then.
#define COMPARE_CASE(actual, expected, name)                                                    \
  do {                                                                                          \
    const auto& caseActual = (actual);                                                          \
    const auto& caseExpected = (expected);                                                      \
    const bool caseSame = caseActual == caseExpected;                                           \
    if (!QTest::qVerify(                                                                        \
            caseSame, #actual " == " #expected,                                                 \
            caseSame ? "" : case_compare::Mismatch(name, caseActual, caseExpected).constData(), \
            __FILE__, __LINE__)) {                                                              \
      return;                                                                                   \
    }                                                                                           \
  } while (false)
