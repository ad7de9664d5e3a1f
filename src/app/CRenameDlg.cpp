// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "app/CommandTable.h"
#include "app/DialogUnits.h"
#include "app/FileListView.h"
#include "app/IconCache.h"
#include "app/ProposalMarkDelegate.h"
#include "app/ProposalMarker.h"
#include "app/UserPrompt.h"
#include "app/WindowSettings.h"
#include "app/WindowTexts.h"
#include "list/EntryRows.h"
#include "list/Ordering.h"
#include "ops/DialogCodes.h"
#include "ops/OperationTexts.h"
#include "platform/PathCodec.h"
#include "rename/JournalFolder.h"
#include "rename/Undo.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

static void InitIconResources() {
    Q_INIT_RESOURCE(brevolium);
}

namespace {

// Sizes drawn for the window, in pixels; a font that needs more room makes them larger.
constexpr int kToolBarWidth = 44;
constexpr int kButtonWidth = 38;
constexpr int kButtonHeight = 24;
constexpr int kFaceWidth = 34; // the face inside the button's frame
constexpr int kFaceHeight = 20;
constexpr int kStatusHeight = 18;
constexpr int kStatusGap = 2; // the empty band between the list and the status line
// The start columns of the list: name, new name and folder.
constexpr int kStartColumnsWidth = 150 + 150 + 100;
// The narrowest start width that shows the start columns with room for longer names.
constexpr int kMinStartWidth = 560;
// Room for the frame the desktop draws around the window (title bar and borders), which is
// not known before the window is shown.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 48;

// The face of a button: its two lines at the font's own line spacing (taken from the face
// that draws Hangul where that is taller), centred in `size`. The disabled look is derived by
// the style from this image.
QIcon DrawFace(const QString& face, const QFont& font, QSize size) {
    const QStringList lines = face.split(u'\n');
    const int lineHeight = size.height() / 2;
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int i = 0; i < lines.size() && i < 2; ++i)
            painter.drawText(QRect(0, i * lineHeight, size.width(), lineHeight),
                             Qt::AlignCenter | Qt::TextDontClip, lines[i]);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The face size every button of the window shares: room for the widest line of any face
// and two lines of text, never less than the drawn size.
QSize FaceSize(const QFont& font) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const CommandInfo& command : Commands())
        for (const QString& line : CommandFaceText(command).split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    // A quarter line of air beside the widest line.
    const int padding = std::max(2, int(KoreanLineSpacing(font) / 4));
    return QSize(std::max(kFaceWidth, int(std::ceil(widest)) + padding),
                 std::max(kFaceHeight, 2 * int(std::ceil(KoreanLineSpacing(font)))));
}

QIcon ApplicationIcon() {
    InitIconResources();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/brevolium-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

CRenameDlg::CRenameDlg(IconCache& icons, std::unique_ptr<UserPrompt> prompt, QWidget* parent)
    : QDialog(parent), m_marker(std::make_unique<ProposalMarker>(m_list)),
      m_prompt(std::move(prompt)), m_settings(std::make_unique<WindowSettings>()) {
    m_list.SetDecoration(
        [this, &icons](int image) { return QVariant(icons.IconAt(m_list.Icons(), image)); });
    setWindowTitle(QStringLiteral("Brevolium"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    m_client = new QWidget(this);
    layout->addWidget(m_client);

    m_listView = new FileListView(m_list, m_client);
    m_listView->SetEmptyHint(EmptyListHint());
    m_status = new QLabel(m_client);
    m_status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_status->setAlignment(Qt::AlignCenter);
    m_stopButton = new QPushButton(QCoreApplication::translate("Window", "취소"), m_client);
    m_stopButton->setObjectName(QStringLiteral("stopWork"));
    m_stopButton->hide();
    connect(m_stopButton, &QPushButton::clicked, this, &CRenameDlg::StopWork);
    BuildMenu();
    MeasureControls();
    m_leftBar = BuildToolBar(LeftToolBarButtons());
    m_rightBar = BuildToolBar(RightToolBarButtons());
    m_client->installEventFilter(this);
    connect(m_listView, &FileListView::DoubleClicked, this, &CRenameDlg::OnDblclkList);
    connect(m_listView, &FileListView::HeaderClicked, this, &CRenameDlg::SortByColumn);
    connect(m_listView, &FileListView::RowsDropped, this, &CRenameDlg::MoveRowsTo);
    // The selection changes by mouse, keys and code alike; the rows that go take theirs along.
    connect(m_list.SelectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CRenameDlg::RefreshSelectionState);
    connect(&m_list, &QAbstractItemModel::rowsRemoved, this, &CRenameDlg::RefreshSelectionState);
    connect(&m_list, &QAbstractItemModel::modelReset, this, &CRenameDlg::RefreshSelectionState);
    // Rows added or put in another order leave the order the header shows.
    connect(&m_list, &QAbstractItemModel::rowsInserted, this, &CRenameDlg::ForgetHeaderSort);
    connect(&m_list, &QAbstractItemModel::modelReset, this, &CRenameDlg::ForgetHeaderSort);
    connect(&m_list, &QAbstractItemModel::layoutChanged, this, [this] {
        if (!m_sorting)
            ForgetHeaderSort();
    });
    m_listView->setItemDelegate(new ProposalMarkDelegate(
        *m_marker, style()->standardIcon(QStyle::SP_MessageBoxWarning), m_listView));
    connect(m_marker.get(), &ProposalMarker::MarksChanged, this, [this] {
        m_listView->viewport()->update();
        if (m_statusShowsCount)
            m_status->setText(CountStatusText(m_list.RowCount(), m_marker->ProblemCount()));
    });

    RestoreSettings();
    qApp->installEventFilter(this);
    RefreshUiState();
    LayoutControls();
}

CRenameDlg::~CRenameDlg() {
    qApp->removeEventFilter(this);
}

void CRenameDlg::BuildMenu() {
    for (const CommandInfo& command : Commands()) {
        auto* action = new QAction(CommandMenuText(command), this);
        action->setIconText(CommandFaceText(command));
        action->setCheckable(command.column >= 0 || command.toggles);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] {
            if (!OnCommand(id) && id == ID_CANCEL_COMMAND)
                reject();
        });
        m_actions.insert(id, action);
    }
    for (const MenuPopup& popup : MenuPopups()) {
        QMenu* menu = m_menuBar->addMenu(QCoreApplication::translate("Window", popup.title));
        for (int id : popup.items) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(m_actions.value(id));
        }
    }
    m_menuBar->addAction(m_actions.value(ID_MENU_BAR_ITEM));
}

void CRenameDlg::MeasureControls() {
    m_faceSize = FaceSize(font());
    m_buttonSize = m_faceSize + QSize(kButtonWidth - kFaceWidth, kButtonHeight - kFaceHeight);
    m_barWidth = m_buttonSize.width() + kToolBarWidth - kButtonWidth;
    m_statusHeight = std::max(kStatusHeight, int(std::ceil(KoreanLineSpacing(font()))) + 4);
}

QToolBar* CRenameDlg::BuildToolBar(const std::vector<int>& buttons) {
    auto* bar = new QToolBar(m_client);
    bar->setOrientation(Qt::Vertical);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(m_faceSize);
    bar->setContentsMargins(0, 0, 0, 0);
    for (int id : buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = m_actions.value(id);
        action->setIcon(DrawFace(action->iconText(), font(), m_faceSize));
        action->setIconVisibleInMenu(false);
        bar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            button->setFixedSize(m_buttonSize);
            // Raised faces keep the two-line labels of neighbouring buttons apart.
            button->setAutoRaise(false);
        }
    }
    return bar;
}

void CRenameDlg::PlaceOnScreen() {
    QSize size = StartClientSize() + QSize(0, m_menuBar->sizeHint().height());
    const QScreen* screen = this->screen();
    if (!screen) {
        resize(size);
        return;
    }
    // Inside the screen's free area at any scale: a screen too low for every tool-bar button
    // gets a shorter window, whose bars offer the rest behind their extension arrow.
    const QRect room = screen->availableGeometry();
    const QSize frame(kFrameAllowanceWidth, kFrameAllowanceHeight);
    const QSize most = (room.size() - frame).expandedTo(QSize(1, 1));
    size.setWidth(std::max(size.width(), std::min(kMinStartWidth, most.width())));
    size = size.boundedTo(most);
    resize(size);
    move(room.x() + (room.width() - size.width() - frame.width()) / 2,
         room.y() + (room.height() - size.height() - frame.height()) / 2);
}

void CRenameDlg::RestoreSettings() {
    const std::array<int, WindowSettings::kColumns> widths = m_settings->ColumnWidths();
    m_columnBits = m_settings->ColumnBits();
    m_includeHidden = m_settings->IncludeHidden();
    for (int column = 0; column < kColumnCount; ++column) {
        const bool optional = column >= kFirstOptionalColumn;
        const int kept = widths[size_t(column)];
        m_shownWidths[size_t(column)] =
            kept > 0 ? kept : (optional ? ColumnShownWidth(column) : ColumnStartWidth(column));
        if (!optional)
            m_list.SetColumnWidth(column, m_shownWidths[size_t(column)]);
        else if (IsBitSet(m_columnBits, column))
            ShowColumn(column);
    }
    // Qt brings kept geometry that lies off the screens back onto one.
    const QByteArray geometry = m_settings->Geometry();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        PlaceOnScreen();
}

void CRenameDlg::SaveSettings() {
    std::array<int, WindowSettings::kColumns> widths{};
    for (int column = 0; column < kColumnCount; ++column) {
        if (!m_listView->isColumnHidden(column) && m_listView->columnWidth(column) > 0)
            m_shownWidths[size_t(column)] = m_listView->columnWidth(column);
        widths[size_t(column)] = m_shownWidths[size_t(column)];
    }
    m_settings->SetColumnWidths(widths);
    m_settings->SetColumnBits(m_columnBits);
    m_settings->SetGeometry(saveGeometry());
    m_settings->Save();
}

QSize CRenameDlg::StartClientSize() const {
    QSize size = DialogUnits(font()).MapSize(227, 218);
    // The list shows its start columns whole, and the bars every button.
    const int listWidth = kStartColumnsWidth + 2 * m_listView->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_listView);
    const int barHeight = std::max(m_leftBar->sizeHint().height(), m_rightBar->sizeHint().height());
    return size.expandedTo(
        QSize(2 * m_barWidth + listWidth, barHeight + m_statusHeight + kStatusGap));
}

void CRenameDlg::LayoutControls() {
    const int width = m_client->width();
    const int height = m_client->height();
    const int listHeight = std::max(0, height - m_statusHeight - kStatusGap);
    m_leftBar->setGeometry(0, 0, m_barWidth, listHeight);
    m_rightBar->setGeometry(width - m_barWidth, 0, m_barWidth, listHeight);
    m_listView->setGeometry(m_barWidth, 0, std::max(0, width - 2 * m_barWidth), listHeight);
    int statusWidth = width;
    if (!m_stopButton->isHidden()) {
        const int buttonWidth = std::max(m_stopButton->sizeHint().width(), m_barWidth * 2);
        statusWidth = std::max(0, width - buttonWidth - kStatusGap);
        m_stopButton->setGeometry(statusWidth + kStatusGap, height - m_statusHeight, buttonWidth,
                                  m_statusHeight);
    }
    m_status->setGeometry(0, height - m_statusHeight, statusWidth, m_statusHeight);
}

bool CRenameDlg::IsCommandBuilt(int id) const {
    const CommandInfo* command = FindCommand(id);
    return command && (command->handler || command->column >= 0);
}

bool CRenameDlg::OnCommand(int id) {
    if (id < ID_FIRST_TABLE_COMMAND || id > ID_LAST_TABLE_COMMAND || !IsCommandBuilt(id))
        return false;
    const CommandInfo* command = FindCommand(id);
    const int outer = m_runningCommand;
    m_runningCommand = id;
    if (command->column >= 0)
        ToggleColumn(command->column);
    else
        (this->*command->handler)();
    m_runningCommand = outer;
    RefreshUiState();
    return true;
}

void CRenameDlg::RefreshSelectionState() {
    const bool selection = m_list.HasSelection();
    for (const CommandInfo& command : Commands())
        if (command.enabling == Enabling::Selection)
            m_actions.value(command.id)->setEnabled(IsCommandBuilt(command.id) && selection);
}

QString CRenameDlg::DialogKey() const {
    // The direct rename opens at the row's own name: other rows' names are no help there.
    if (m_runningCommand == 0 || m_runningCommand == ID_DIRECT_RENAME)
        return QString();
    return WindowSettings::CommandDialogKey(m_runningCommand);
}

void CRenameDlg::RefreshUiState() {
    const bool rows = m_list.RowCount() > 0;
    const bool selection = m_list.HasSelection();
    for (const CommandInfo& command : Commands()) {
        QAction* action = m_actions.value(command.id);
        bool enabled = IsCommandBuilt(command.id);
        if (command.enabling == Enabling::Rows)
            enabled = enabled && rows;
        else if (command.enabling == Enabling::Selection)
            enabled = enabled && selection;
        else if (command.enabling == Enabling::Journal)
            enabled = enabled && !LastJournal(JournalFolder()).isEmpty();
        action->setEnabled(enabled);
        if (command.column >= 0)
            action->setChecked(IsBitSet(m_columnBits, command.column) != 0);
        if (command.id == ID_INCLUDE_HIDDEN)
            action->setChecked(m_includeHidden);
    }
}

QString CRenameDlg::Caption() const {
    return QCoreApplication::applicationName();
}

void CRenameDlg::accept() {}

void CRenameDlg::reject() {
    if (m_working) {
        // Closing while work runs stops the work first; the window closes when it has ended.
        m_closeAfterWork = true;
        StopWork();
        return;
    }
    OnCancel();
}

void CRenameDlg::OnCancel() {
    SaveSettings();
    ClearList();
    QDialog::reject();
}

void CRenameDlg::ClearList() {
    m_list.RemoveAllRows();
    ForgetHeaderSort();
    ShowItemCount(0);
}

void CRenameDlg::ResetNewNames() {
    ::ResetNewNames(m_list);
}

void CRenameDlg::ToggleColumn(int column) {
    // Walked rows hold no size or times until something needs them; a stop leaves the column
    // hidden.
    if (!IsBitSet(m_columnBits, column) && IsSizeOrTimeColumn(column) &&
        !ReadSizesAndTimesFirst(m_columnBits))
        return;
    // A hidden column comes back at the width it had.
    if (IsBitSet(m_columnBits, column) && m_listView->columnWidth(column) > 0)
        m_shownWidths[size_t(column)] = m_listView->columnWidth(column);
    SetBit(m_columnBits, column, IsBitSet(m_columnBits, column) ? 0 : 1);
    ShowColumn(column);
}

void CRenameDlg::ShowColumn(int column) {
    if (!IsBitSet(m_columnBits, column)) {
        m_list.SetColumnWidth(column, 0);
        return;
    }
    m_list.SetColumnWidth(column, m_shownWidths[size_t(column)] > 0 ? m_shownWidths[size_t(column)]
                                                                    : ColumnShownWidth(column));
    FillOptionalColumn(m_list, column);
}

void CRenameDlg::ShowVersion() {
    m_prompt->ShowMessage(QCoreApplication::translate("Window", "Brevolium 08.02.10 버전"),
                          Caption(), MB_OK | MB_ICONNONE);
}

void CRenameDlg::ShowItemCount(int count) {
    // The problems counted are those of the rows as they are now.
    m_marker->CheckNow();
    m_statusShowsCount = true;
    m_status->setText(CountStatusText(count, m_marker->ProblemCount()));
    if (count == 0)
        RefreshUiState();
}

void CRenameDlg::DeleteSelectedRows() {
    if (!m_list.HasSelection())
        return;
    m_list.RemoveSelectedRows();
    ShowItemCount(m_list.RowCount());
}

bool CRenameDlg::AskParameters(CInputDlg& dialog, const InputTexts& texts,
                               const QStringList& choices, const NamePreview& preview) {
    dialog.SetLabels(texts.prompt, texts.label1, texts.label2);
    dialog.m_strLabel3 = texts.label3;
    dialog.m_choices = choices;
    const QString key = DialogKey();
    if (!key.isEmpty()) {
        dialog.SetHistory(m_settings->History(key, 1), m_settings->History(key, 2),
                          m_settings->History(key, 3));
        const int last = m_settings->LastChoice(key);
        if (last >= 0 && last < choices.size())
            dialog.m_nChoice = last;
    }
    bool ok = false;
    if (!preview) {
        ok = m_prompt->RunInputDialog(dialog) == IDOK;
    } else {
        dialog.OpenBeside(this);
        LivePreview live(m_list, dialog, preview);
        ok = m_prompt->RunInputDialog(dialog) == IDOK;
        live.Restore();
    }
    if (ok && !key.isEmpty()) {
        if (!texts.label1.isEmpty())
            m_settings->Remember(key, 1, dialog.m_strValue1);
        if (!texts.label2.isEmpty())
            m_settings->Remember(key, 2, dialog.m_strValue2);
        if (!texts.label3.isEmpty())
            m_settings->Remember(key, 3, dialog.m_strValue3);
        if (!choices.isEmpty())
            m_settings->SetLastChoice(key, dialog.m_nChoice);
        m_settings->Save();
    }
    return ok;
}

void CRenameDlg::ShowRefusal(const QString& message) {
    if (!message.isEmpty())
        m_prompt->ShowMessage(message, Caption(), MB_OK | MB_ICONWARNING);
}

void CRenameDlg::ShowProgress(const QString& text) {
    m_statusShowsCount = false;
    m_status->setText(text);
}

void CRenameDlg::SetStatusPainted(const QString& text) {
    m_statusShowsCount = false;
    m_status->setText(text);
    // Gathering a large folder blocks the window: show the text before the work starts.
    m_status->repaint();
}

void CRenameDlg::GatherIntoList(const QStringList& paths) {
    const FolderQuestion ask = [this](const QString& folder) {
        return m_prompt->ShowMessage(FolderQuestionText(), folder, MB_YESNO | MB_ICONNONE) == IDYES;
    };
    BeginWork();
    // A stopped gathering adds nothing and reports nothing: the list stays as it was. Walked
    // files are read one by one only while a column shows their sizes or times; a sort or an
    // operation that needs them reads them when it runs (ReadSizesAndTimesFirst).
    const GatherReport report =
        GatherPaths(m_list, paths, m_folderAnswer, ask, m_columnBits,
                    ReportWorkAs([](qint64 done, qint64) { return GatheringProgressText(done); }),
                    !m_includeHidden, WalkReads::IdentityOnly);
    EndWork();
    // The count stands whenever the list holds rows, also after a batch that added nothing.
    ShowItemCount(m_list.RowCount());
    if (!report.problems.empty())
        ShowRefusal(GatherProblemsMessage(report.problems));
}

void CRenameDlg::AddFilesFromDialog() {
    const QStringList paths =
        m_prompt->AskOpenFiles(QCoreApplication::translate("Window", "이름 붙일 파일 불러오기"),
                               QStringLiteral("All Files(*)"));
    if (paths.isEmpty())
        return;
    SetStatusPainted(QCoreApplication::translate("Window", "처리중..."));
    m_folderAnswer = FOLDER_UNASKED;
    GatherIntoList(paths);
}

void CRenameDlg::AddFolderFromDialog() {
    const QString folder =
        m_prompt->AskFolder(QCoreApplication::translate("Window", "경로목록에 추가할 폴더 선택"));
    if (folder.isEmpty())
        return;
    // The folder question follows, as for a dropped folder.
    OnDropFiles({folder});
}

void CRenameDlg::OnDropFiles(const QStringList& paths) {
    SetStatusPainted(QCoreApplication::translate("Window", "처리중..."));
    m_folderAnswer = FOLDER_UNASKED;
    GatherIntoList(paths);
    RefreshUiState();
}

void CRenameDlg::OfferStartPaths(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    QMetaObject::invokeMethod(
        this, [this, paths] { OnDropFiles(paths); }, Qt::QueuedConnection);
}

void CRenameDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (m_working)
        return;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void CRenameDlg::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << LocalPathOfUrl(url);
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    OnDropFiles(paths);
}

bool CRenameDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) {
        LayoutControls();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    if (m_working)
        return FilterInputWhileWorking(watched, event);
    return PreTranslateMessage(watched, event);
}
