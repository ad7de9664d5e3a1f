// SPDX-License-Identifier: GPL-3.0-or-later
// Long work in the window: progress in the status line, a cancel button beside it, and the
// rest of the window idle until the work ends.
#include "app/CRenameDlg.h"

#include "app/FileListView.h"
#include "app/ProposalMarker.h"
#include "app/UserPrompt.h"
#include "app/WindowTexts.h"
#include "list/SizeAndTimesReads.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <memory>

namespace {

// The status line changes at most ten times a second: more would cost the work time.
constexpr qint64 kProgressIntervalMs = 100;

} // namespace

void CRenameDlg::BeginWork() {
    m_working = true;
    // The rows change under the work; they are checked once it has ended.
    m_marker->SetPaused(true);
    m_stopRequested = false;
}

void CRenameDlg::ShowWorkControls(bool working) {
    // Commands, drops and the rows wait while events are handled in the middle of the work,
    // which holds the row store until it ends.
    for (QWidget* idle : {static_cast<QWidget*>(m_menuBar), static_cast<QWidget*>(m_leftBar),
                          static_cast<QWidget*>(m_rightBar), static_cast<QWidget*>(m_listView)})
        idle->setEnabled(!working);
    m_stopButton->setVisible(working);
    LayoutControls();
    if (working)
        m_stopButton->setFocus();
    else
        m_listView->setFocus();
}

void CRenameDlg::EndWork() {
    m_working = false;
    m_marker->SetPaused(false);
    // Short work never showed its controls.
    if (!m_stopButton->isHidden())
        ShowWorkControls(false);
    if (m_closeAfterWork) {
        // The close box was used while the work ran: close once the caller has finished.
        m_closeAfterWork = false;
        QMetaObject::invokeMethod(
            this, [this] { OnCancel(); }, Qt::QueuedConnection);
    }
}

WorkProgress CRenameDlg::ReportWorkAs(std::function<QString(qint64, qint64)> statusText) {
    auto clock = std::make_shared<QElapsedTimer>();
    WorkProgress progress;
    progress.report = [this, statusText = std::move(statusText), clock](qint64 done, qint64 total) {
        // The first report shows at once, later ones once the interval has passed.
        if (!clock->isValid() || clock->elapsed() >= kProgressIntervalMs) {
            clock->start();
            if (m_stopButton->isHidden())
                ShowWorkControls(true);
            const QString status = statusText(done, total);
            ShowProgress(status);
            if (!m_prompt->WorkProgressed(status))
                m_stopRequested = true;
        }
        return !m_stopRequested;
    };
    return progress;
}

bool CRenameDlg::ReadSizesAndTimesFirst(std::uint32_t columnBits) {
    const std::vector<int> rows = RowsWithoutSizeAndTimes(m_list);
    if (rows.empty())
        return true;
    BeginWork();
    const SizeAndTimesReport report =
        ReadSizesAndTimes(m_list, rows, columnBits, ReportWorkAs(SizeAndTimesProgressText));
    EndWork();
    if (!m_statusShowsCount)
        ShowItemCount(m_list.RowCount());
    // After a stop the rows left unread are read, and reported, by the next work that needs them.
    if (report.stopped)
        return false;
    if (!report.problems.empty())
        ShowRefusal(SizeAndTimesProblemsMessage(report.problems));
    return true;
}

void CRenameDlg::StopWork() {
    if (m_working)
        m_stopRequested = true;
}

bool CRenameDlg::FilterInputWhileWorking(QObject* watched, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Esc stops the work instead of closing the window; other keys reach only the cancel
    // button, so no command starts meanwhile.
    if (key->key() == Qt::Key_Escape) {
        if (event->type() == QEvent::KeyPress)
            StopWork();
        return true;
    }
    return watched != m_stopButton;
}
