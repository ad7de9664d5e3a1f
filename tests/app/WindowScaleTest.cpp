// SPDX-License-Identifier: GPL-3.0-or-later
// The window and its faces measured from the font, the same under every locale.
#include "MainWindowFixture.h"

#include "app/FileListView.h"
#include "app/WindowTexts.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <iostream>

namespace {

// Name of the start-size test as a gtest filter; the locale test passes it to a child run of this
// same binary so that only this test runs there.
constexpr char kStartSizeTest[] = "MainWindowTest.StartShowsTheListColumnsAndEveryButton";
// The screen-fit test's filter name, used the same way by the scale test for its children.
constexpr char kFitsTest[] = "MainWindowTest.StartFitsTheScreensFreeArea";

TEST_F(MainWindowTest, StartShowsTheListColumnsAndEveryButton) {
    // Processes pending events once, so the geometry read below includes any layout work that was
    // still queued.
    QTest::qWait(0);
    // The three start columns fit the list without scrolling.
    const int columns = m_dlg->ListView()->header()->length();
    EXPECT_GE(columns, 400);
    // A viewport at least as wide as the header's length needs no horizontal scroll to show every
    // start column.
    EXPECT_GE(m_dlg->ListView()->viewport()->width(), columns);
    // Every button stands whole inside its bar, none pushed into an overflow menu.
    for (QToolBar* bar : {m_dlg->LeftBar(), m_dlg->RightBar()}) {
        for (QAction* action : bar->actions()) {
            // Separators have no button to check.
            if (action->isSeparator())
                continue;
            QWidget* button = bar->widgetForAction(action);
            // A fatal assertion, so a missing button ends the test here rather than being
            // dereferenced below.
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << action->iconText().toStdString();
            // Button geometry is in the bar's own coordinates, so it fits inside rect() only when
            // it is not cut off at an edge.
            EXPECT_TRUE(bar->rect().contains(button->geometry()))
                << action->iconText().toStdString();
        }
    }
    // Read by the locale test below, which runs this test in a child process.
    std::cout << "START_SIZE " << m_dlg->width() << "x" << m_dlg->height() << std::endl;
}

// Each child runs only the start-size test and prints its size; the parent compares the two
// printed sizes.
TEST(WindowLocaleTest, StartSizeIsTheSameUnderKoreanAndCLocales) {
    // The font configuration picks its default face by the locale's language, so each
    // locale needs a process of its own.
    QStringList sizes;
    for (const char* lang : {"C.UTF-8", "ko_KR.UTF-8"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
        // LC_ALL overrides LANG, so both are set so that a locale from the parent's environment
        // cannot win.
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(lang));
        // The offscreen platform lets the child build its window without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1").arg(QLatin1StringView(kStartSizeTest))});
        // 120000 ms is two minutes; on a timeout there is no output to parse, so the test stops.
        ASSERT_TRUE(child.waitForFinished(120000)) << lang;
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // The child's exit code is the result of its single test, so a failure there shows up here
        // together with its output.
        EXPECT_EQ(child.exitCode(), 0) << lang << "\n" << out.toStdString();
        // From a line such as "START_SIZE 812x560" this captures "812x560".
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("START_SIZE (\\d+x\\d+)")).match(out);
        ASSERT_TRUE(match.hasMatch()) << lang << "\n" << out.toStdString();
        sizes << match.captured(1);
    }
    // Comparing the strings makes width and height both have to match across the two locales.
    EXPECT_EQ(sizes[0], sizes[1]);
}

TEST_F(MainWindowTest, FacesHoldTwoLinesOfTheWindowFont) {
    // Measured with the window's own font, so the limits below follow whatever face the locale
    // picked.
    const QFontMetricsF metrics(m_dlg->font());
    for (QToolBar* bar : {m_dlg->LeftBar(), m_dlg->RightBar()}) {
        // lineSpacing is fractional; the 1 spares integer rounding, e.g. a spacing of 17.5 asks
        // for 34 rather than 35.
        EXPECT_GE(bar->iconSize().height(), 2 * metrics.lineSpacing() - 1);
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            // Every line of a multi-line label must fit within the face's width.
            for (const QString& line : action->iconText().split(u'\n'))
                EXPECT_LE(metrics.horizontalAdvance(line), bar->iconSize().width())
                    << line.toStdString();
            const QWidget* button = bar->widgetForAction(action);
            // The button must be at least as large as the face it carries.
            EXPECT_GE(button->width(), bar->iconSize().width());
            EXPECT_GE(button->height(), bar->iconSize().height());
        }
    }
}

TEST_F(MainWindowTest, EmptyListShowsItsHintUntilRowsArrive) {
    FileListView* view = m_dlg->ListView();
    EXPECT_EQ(view->EmptyHint(),
              QStringLiteral(
                  u"파일이나 폴더를 여기에 끌어다 놓으세요 (파일: Ctrl+O, 폴더: Ctrl+Shift+O)"));
    // Grabbing the viewport with and without the hint shows that the hint is actually drawn, not
    // merely stored.
    const QImage withHint = view->viewport()->grab().toImage();
    view->SetEmptyHint(QString());
    const QImage blank = view->viewport()->grab().toImage();
    EXPECT_NE(withHint, blank) << "the hint is painted";
    // The hint is restored before rows arrive, so the check below is about rows hiding a set hint.
    view->SetEmptyHint(EmptyListHint());

    AddThreeFiles();
    const QImage rows = view->viewport()->grab().toImage();
    view->SetEmptyHint(QString());
    // An identical image after clearing the hint means it was not painted over the rows.
    EXPECT_EQ(view->viewport()->grab().toImage(), rows) << "no hint over rows";
}

TEST_F(MainWindowTest, StartFitsTheScreensFreeArea) {
    QTest::qWait(0);
    // The available area leaves out the parts of the screen the desktop reserves; the frame
    // includes the window's decorations.
    const QRect room = m_dlg->screen()->availableGeometry();
    const QRect frame = m_dlg->frameGeometry();
    EXPECT_TRUE(room.contains(frame))
        << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " on " << room.width() << "x" << room.height();
    // Wide enough for the start columns with room to spare, where the screen allows.
    EXPECT_GE(m_dlg->width(), std::min(560, room.width() - 16));
    // The parent parses this line to learn the screen size the child saw.
    std::cout << "FITS " << frame.width() << "x" << frame.height() << " in " << room.width() << "x"
              << room.height() << std::endl;
}

TEST(WindowScreenTest, StartFitsA1280x900ScreenAtEveryScale) {
    // The offscreen platform takes its screen from a file; each scale needs a process of its own.
    QTemporaryDir dir;
    const QString config = dir.path() + QStringLiteral("/screen.json");
    {
        QFile file(config);
        // The braces close the file, flushing it before any child reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1280, "height": 900,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    for (const char* scale : {"1", "2", "4"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The configfile argument points the offscreen plugin at the JSON screen written above.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + config);
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1").arg(QLatin1StringView(kFitsTest))});
        ASSERT_TRUE(child.waitForFinished(120000)) << scale;
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_EQ(child.exitCode(), 0) << "scale " << scale << "\n" << out.toStdString();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("FITS \\d+x\\d+ in (\\d+)x(\\d+)")).match(out);
        ASSERT_TRUE(match.hasMatch()) << scale << "\n" << out.toStdString();
        // The screen the child saw is the configured one, in its scaled pixels.
        EXPECT_EQ(match.captured(1).toInt() * QByteArray(scale).toInt(), 1280) << scale;
    }
}

} // namespace
