// The renderer's tests need a QApplication; they run on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <optional>

namespace {

// The offscreen platform says at each window that it cannot raise it: noise for these tests.
void Messages(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
  if (texte.startsWith(QLatin1String("This plugin does not support"))) return;
  qt_message_output(type, contexte, texte);
}

}  // namespace

namespace orvane::toolkit::test {
std::optional<int> Fin_imposée_jouée();  // fin_imposee_test.cpp
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(Messages);
  QApplication app(argc, argv);
  if (const auto code = orvane::toolkit::test::Fin_imposée_jouée()) return *code;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
