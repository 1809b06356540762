// GoogleTest entry with a GUI application object, so drawing tests can render text offscreen.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStandardPaths>

#include "ui/common/fonts.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    hm::ui::install_font_substitutes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
