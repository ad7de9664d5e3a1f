// SPDX-License-Identifier: GPL-3.0-or-later
// The result of a name operation shown in the list while its parameter dialog is open.
#pragma once

#include "list/ProposalSnapshot.h"

#include <QObject>
#include <QTimer>
#include <functional>

class CInputDlg;
class FileList;
struct InputValues;

// Runs an operation's pass over the rows as it would run after OK. Any pass that rewrites the
// proposed names or target folders can be previewed: the names as they stood are kept, and
// each preview puts them back before the pass runs again with what the fields hold.
using NamePreview = std::function<void(const InputValues& values)>;

// Previews `preview` as the dialog opens when it opens with a choice or a text, then after
// each edit of its fields, once the user pauses typing.
// Restore() (also run on destruction) puts the names back as they were at construction.
class LivePreview : public QObject {
    Q_OBJECT

public:
    LivePreview(FileList& list, CInputDlg& dialog, NamePreview preview);
    ~LivePreview() override;

    // Runs a waiting preview now.
    void Flush();
    void Restore();

private:
    void Run();

    FileList& m_list;
    CInputDlg& m_dialog;
    NamePreview m_preview;
    ProposalSnapshot m_before;
    QTimer m_pause;
    bool m_shown = false;
    bool m_running = false;
    bool m_again = false;
};
