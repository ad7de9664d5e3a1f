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
    // What the dialog opens with (a choice, a text given) is shown at once, before any edit.
    const InputValues given = m_dialog.Values();
    if (!m_dialog.m_choices.isEmpty() || !given.value1.isEmpty() || !given.value2.isEmpty())
        m_pause.start(0);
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
    // A preview that reads files lets the window paint meanwhile, and an edit in that time
    // would start another: it runs once this one has ended.
    if (m_running) {
        m_again = true;
        return;
    }
    m_running = true;
    {
        // One batch for putting back and rewriting: the view repaints once per preview.
        FileList::Batch batch(m_list);
        if (m_shown)
            m_before.Restore(m_list);
        m_preview(m_dialog.CurrentValues());
        m_shown = true;
    }
    m_running = false;
    if (m_again) {
        m_again = false;
        m_pause.start();
    }
}

void LivePreview::Restore() {
    m_pause.stop();
    if (m_shown)
        m_before.Restore(m_list);
    m_shown = false;
}
