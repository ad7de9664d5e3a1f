#include "app/CRenameDlg.h"

#include "app/CommandTable.h"
#include "app/FileListView.h"
#include "app/UserPrompt.h"
#include "list/EntryRows.h"
#include "list/IconCache.h"
#include "ops/CInputDlg.h"
#include "ops/DialogCodes.h"
#include "ops/OperationTexts.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

static void InitIconResources() {
    Q_INIT_RESOURCE(brevolium);
}

namespace {

constexpr int kToolBarWidth = 44;
constexpr int kButtonWidth = 38;
constexpr int kButtonHeight = 24;
constexpr int kFaceWidth = 34; // the face inside the button's frame
constexpr int kFaceHeight = 20;
constexpr int kStatusHeight = 18;
constexpr int kBottomBand = 20; // the status line and a 2-pixel gap above it

// A button face: its two lines of text drawn close together, as a label fits a 24-pixel
// button only with tighter spacing than the font's own. The disabled look is derived by the
// style from this image.
QIcon DrawFace(const QString& face, const QFont& baseFont) {
    const QStringList lines = face.split(u'\n');
    QFont font = baseFont;
    font.setPixelSize(kFaceHeight / 2);
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(QSize(kFaceWidth, kFaceHeight) * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const int lineHeight = kFaceHeight / 2;
        for (int i = 0; i < lines.size() && i < 2; ++i)
            painter.drawText(QRect(0, i * lineHeight, kFaceWidth, lineHeight),
                             Qt::AlignCenter | Qt::TextDontClip, lines[i]);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon ApplicationIcon() {
    InitIconResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/brevolium-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/brevolium-32.png"), QSize(32, 32));
    return icon;
}

// The window's size was drawn in dialog units: a quarter of the font's average character
// width across, an eighth of its height down.
QSize DialogUnitsToPixels(const QFont& font, int width, int height) {
    const QFontMetrics metrics(font);
    return QSize(width * metrics.averageCharWidth() / 4, height * metrics.height() / 8);
}

} // namespace

CRenameDlg::CRenameDlg(IconCache& icons, std::unique_ptr<UserPrompt> prompt, QWidget* parent)
    : QDialog(parent), m_list(icons), m_prompt(std::move(prompt)) {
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
    m_status = new QLabel(m_client);
    m_status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_status->setAlignment(Qt::AlignCenter);
    BuildMenu();
    m_leftBar = BuildToolBar(LeftToolBarButtons());
    m_rightBar = BuildToolBar(RightToolBarButtons());
    m_client->installEventFilter(this);
    connect(m_listView, &FileListView::DoubleClicked, this, &CRenameDlg::OnDblclkList);

    resize(DialogUnitsToPixels(font(), 227, 218) + QSize(0, m_menuBar->sizeHint().height()));
    qApp->installEventFilter(this);
    RefreshUiState();
    LayoutControls();
}

CRenameDlg::~CRenameDlg() {
    qApp->removeEventFilter(this);
}

void CRenameDlg::BuildMenu() {
    for (const CommandInfo& command : Commands()) {
        auto* action = new QAction(command.menuText, this);
        action->setIconText(command.face);
        action->setCheckable(command.column >= 0);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] {
            if (!OnCommand(id) && id == ID_CANCEL_COMMAND)
                reject();
        });
        m_actions.insert(id, action);
    }
    for (const MenuPopup& popup : MenuPopups()) {
        QMenu* menu = m_menuBar->addMenu(popup.title);
        for (int id : popup.items) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(m_actions.value(id));
        }
    }
    m_menuBar->addAction(m_actions.value(ID_MENU_BAR_ITEM));
}

QToolBar* CRenameDlg::BuildToolBar(const std::vector<int>& buttons) {
    auto* bar = new QToolBar(m_client);
    bar->setOrientation(Qt::Vertical);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(kFaceWidth, kFaceHeight));
    bar->setContentsMargins(0, 0, 0, 0);
    for (int id : buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = m_actions.value(id);
        action->setIcon(DrawFace(action->iconText(), bar->font()));
        action->setIconVisibleInMenu(false);
        bar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            button->setFixedSize(kButtonWidth, kButtonHeight);
            // Raised faces keep the two-line labels of neighbouring buttons apart.
            button->setAutoRaise(false);
        }
    }
    return bar;
}

void CRenameDlg::LayoutControls() {
    const int width = m_client->width();
    const int height = m_client->height();
    const int listHeight = std::max(0, height - kBottomBand);
    m_leftBar->setGeometry(0, 0, kToolBarWidth, listHeight);
    m_rightBar->setGeometry(width - kToolBarWidth, 0, kToolBarWidth, listHeight);
    m_listView->setGeometry(kToolBarWidth, 0, std::max(0, width - 2 * kToolBarWidth), listHeight);
    m_status->setGeometry(0, height - kStatusHeight, width, kStatusHeight);
}

bool CRenameDlg::IsCommandBuilt(int id) const {
    const CommandInfo* command = FindCommand(id);
    return command && (command->handler || command->column >= 0);
}

bool CRenameDlg::OnCommand(int id) {
    if (id < ID_FIRST_TABLE_COMMAND || id > ID_LAST_TABLE_COMMAND || !IsCommandBuilt(id))
        return false;
    const CommandInfo* command = FindCommand(id);
    if (command->column >= 0)
        ToggleColumn(command->column);
    else
        (this->*command->handler)();
    RefreshUiState();
    return true;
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
        action->setEnabled(enabled);
        if (command.column >= 0)
            action->setChecked(IsBitSet(m_columnBits, command.column) != 0);
    }
}

QString CRenameDlg::Caption() const {
    return QCoreApplication::applicationName();
}

void CRenameDlg::accept() {}

void CRenameDlg::reject() {
    OnCancel();
}

void CRenameDlg::OnCancel() {
    ClearList();
    QDialog::reject();
}

void CRenameDlg::ClearList() {
    m_list.RemoveAllRows();
    ShowItemCount(0);
}

void CRenameDlg::ResetNewNames() {
    ::ResetNewNames(m_list);
}

void CRenameDlg::ToggleColumn(int column) {
    SetBit(m_columnBits, column, IsBitSet(m_columnBits, column) ? 0 : 1);
    ShowColumn(column);
}

void CRenameDlg::ShowColumn(int column) {
    if (!IsBitSet(m_columnBits, column)) {
        m_list.SetColumnWidth(column, 0);
        return;
    }
    m_list.SetColumnWidth(column, ColumnShownWidth(column));
    FillOptionalColumn(m_list, column);
}

void CRenameDlg::ShowVersion() {
    m_prompt->ShowMessage(QStringLiteral("Brevolium 08.02.10 버전"), Caption(),
                          MB_OK | MB_ICONNONE);
}

void CRenameDlg::ShowItemCount(int count) {
    m_status->setText(ItemCountText(count));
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
                               const QStringList& choices) {
    dialog.SetLabels(texts.prompt, texts.label1, texts.label2);
    dialog.m_choices = choices;
    return m_prompt->RunInputDialog(dialog) == IDOK;
}

void CRenameDlg::ShowRefusal(const QString& message) {
    if (!message.isEmpty())
        m_prompt->ShowMessage(message, Caption(), MB_OK | MB_ICONWARNING);
}

void CRenameDlg::SetStatusPainted(const QString& text) {
    m_status->setText(text);
    // Gathering a large folder blocks the window: show the text before the work starts.
    m_status->repaint();
}

void CRenameDlg::GatherIntoList(const QStringList& paths) {
    const FolderQuestion ask = [this](const QString& folder) {
        return m_prompt->ShowMessage(FolderQuestionText(), folder, MB_YESNO | MB_ICONNONE) == IDYES;
    };
    GatherPaths(m_list, paths, m_folderAnswer, ask, m_columnBits);
    // The count stands whenever the list holds rows, also after a batch that added nothing.
    ShowItemCount(m_list.RowCount());
}

void CRenameDlg::AddFilesFromDialog() {
    const QStringList paths = m_prompt->AskOpenFiles(QStringLiteral("이름 붙일 파일 불러오기"),
                                                     QStringLiteral("All Files(*)"));
    if (paths.isEmpty())
        return;
    SetStatusPainted(QStringLiteral("처리중..."));
    m_folderAnswer = FOLDER_UNASKED;
    GatherIntoList(paths);
}

void CRenameDlg::OnDropFiles(const QStringList& paths) {
    SetStatusPainted(QStringLiteral("처리중..."));
    m_folderAnswer = FOLDER_UNASKED;
    GatherIntoList(paths);
    RefreshUiState();
}

void CRenameDlg::dragEnterEvent(QDragEnterEvent* event) {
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
            paths << url.toLocalFile();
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
    return PreTranslateMessage(watched, event);
}
