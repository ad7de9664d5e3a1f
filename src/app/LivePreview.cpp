// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LivePreview.h"

#include "app/CInputDlg.h"
#include "list/FileList.h"

namespace {

// Long enough for a typed word to arrive in one pass, short enough to feel immediate.
constexpr int kPauseMs = 120;

} // namespace

LivePreview::LivePreview(FileList& list, CInputDlg& dialog, NamePreview preview)
    : m_list(list), m_dialog(dialog), m_preview(std::move(preview)), m_before(list) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &LivePreview::Run);
    connect(&m_dialog, &CInputDlg::FieldsEdited, &m_pause, qOverload<>(&QTimer::start));
}

LivePreview::~LivePreview() {
    Restore();
}

void LivePreview::Flush() {
    if (m_pause.isActive()) {
        m_pause.stop();
        Run();
    }
}

void LivePreview::Run() {
    // One batch for putting back and rewriting: the view repaints once per preview.
    FileList::Batch batch(m_list);
    if (m_shown)
        m_before.Restore(m_list);
    m_preview(m_dialog.CurrentValues());
    m_shown = true;
}

void LivePreview::Restore() {
    m_pause.stop();
    if (m_shown)
        m_before.Restore(m_list);
    m_shown = false;
}
