// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CFolderPicker.h"

#include "ops/DialogCodes.h"
#include "ops/FolderOps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The model's root path and the item expanded when the tree is built.
const QString kRootFolder = QStringLiteral("/");

// The label is parented to the dialog, which owns and deletes it.
QLabel* MakeLine(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    // Folder names are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// m_strPath starts as the initial folder, so the OK state and GetPath have a value before Prepare
// runs.
CFolderPicker::CFolderPicker(const QString& title, const QString& initialFolder, QWidget* parent)
    : QDialog(parent), m_strTitle(title), m_strInitialFolder(initialFolder),
      m_strPath(initialFolder) {
    setWindowTitle(title);

    m_title = MakeLine(this, "title");
    m_title->setWordWrap(true);

    m_model = new QFileSystemModel(this);
    m_model->setObjectName(QStringLiteral("folderModel"));
    // Folders only, dot folders included: any of them can be a target folder.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    m_model->setReadOnly(true);
    m_model->setRootPath(kRootFolder);

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    // Every column after the first is hidden, so only folder names show.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setUniformRowHeights(true);
    m_tree->expand(m_model->index(kRootFolder));
    // Moving the tree's current item keeps m_strPath, the status line and OK in step.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnSelChanged(current); });

    m_status = MakeLine(this, "status");

    m_ok = new QPushButton(QCoreApplication::translate("Window", "확인"), this);
    m_ok->setObjectName(QStringLiteral("button1"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QCoreApplication::translate("Window", "취소"), this);
    m_cancel->setObjectName(QStringLiteral("button2"));
    // Only OK is the default button, so Enter accepts rather than cancels.
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &CFolderPicker::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CFolderPicker::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    resize(360, 420);

    // OK starts enabled only if the initial folder already exists.
    UpdateOkButton();
}

int CFolderPicker::DoModal() {
    // Prepare resets the path to the initial folder, so each DoModal starts from it, not from the
    // last choice.
    Prepare();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

QString CFolderPicker::GetPath() const {
    // This is the selected folder in the model's form, or a path the tree had no item for, passed
    // through TargetFolderText.
    return TargetFolderText(m_strPath);
}

void CFolderPicker::Prepare() {
    m_title->setText(m_strTitle);
    m_strPath = m_strInitialFolder;
    SetSelection(m_strInitialFolder);
    // Because this runs after SetSelection, the status line ends up showing the initial folder as
    // it was given.
    SetStatusText(ShortenForStatus(m_strInitialFolder));
    m_tree->setFocus();
}

void CFolderPicker::SetSelection(const QString& path) {
    // An empty path clears the selection instead of looking it up in the model.
    const QModelIndex index = path.isEmpty() ? QModelIndex() : m_model->index(path);
    // Setting the current index can fire currentChanged and run OnSelChanged; the next line then
    // sets m_strPath again either way.
    m_tree->setCurrentIndex(index);
    // The tree names the folder in its own clean form; a path the tree has no item for is
    // kept as it was asked for, and OK stays off for it.
    m_strPath = index.isValid() ? m_model->filePath(index) : path;
    if (index.isValid())
        m_tree->scrollTo(index);
    SetStatusText(ShortenForStatus(m_strPath));
    UpdateOkButton();
}

QString CFolderPicker::ShortenForStatus(const QString& text) {
    // Text longer than kStatusLength is cut to that many UTF-16 units and "..." is added; if the
    // last kept unit is a high surrogate, the cut moves back one unit.
    if (text.size() <= kStatusLength)
        return text;
    qsizetype cut = kStatusLength;
    // Never leave half of a character made of two UTF-16 units.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

void CFolderPicker::accept() {
    // The folder may have gone since it was selected.
    if (!IsExistingFolder(m_strPath)) {
        UpdateOkButton();
        return;
    }
    QDialog::accept();
}

void CFolderPicker::OnSelChanged(const QModelIndex& current) {
    // A cleared selection leaves an empty path.
    m_strPath = current.isValid() ? m_model->filePath(current) : QString();
    SetStatusText(ShortenForStatus(m_strPath));
    UpdateOkButton();
}

void CFolderPicker::SetStatusText(const QString& text) {
    m_status->setText(text);
}

void CFolderPicker::UpdateOkButton() {
    // OK is enabled only while IsExistingFolder accepts the current path.
    m_ok->setEnabled(IsExistingFolder(m_strPath));
}
