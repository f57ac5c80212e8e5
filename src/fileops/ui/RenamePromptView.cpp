/*
 * Shows a small dialog with one text field and hands back the typed text, or nothing when the user
 * backs out. The constructor builds the widgets and ties the two buttons to accept and reject; ask
 * runs the dialog and turns that result into an optional.
 */
#include "fileops/ui/RenamePromptView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

RenamePromptView::RenamePromptView(const QString& initialName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("renamePrompt"));
    setWindowTitle(QStringLiteral("Ganti Nama"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 16);
    outer->setSpacing(16);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    outer->addWidget(icon);

    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    auto* message = new QLabel(QStringLiteral("Nama baru"), this);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    column->addWidget(message);
    column->addWidget(new QLabel(QStringLiteral("Ekstensi file akan dipertahankan."), this));
    field_ = new QLineEdit(initialName, this);
    field_->setFixedSize(320, 24);
    // With the whole name selected, the first key typed replaces it.
    field_->selectAll();
    column->addWidget(field_);
    column->addSpacing(6);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("Batal"), this);
    // Push buttons in a dialog are auto-default; switching that off here keeps Return on the
    // rename button unless the focus moves.
    cancel_->setAutoDefault(false);
    rename_ = new QPushButton(QStringLiteral("Ganti Nama"), this);
    rename_->setDefault(true);
    buttons->addWidget(cancel_);
    buttons->addWidget(rename_);
    column->addLayout(buttons);
    outer->addLayout(column);

    connect(rename_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// The text comes back as typed, so it can be empty or equal to initialName. Without a parent the
// active window is used.
std::optional<QString> RenamePromptView::ask(const QString& initialName, QWidget* parent) {
    RenamePromptView prompt(initialName, parent ? parent : QApplication::activeWindow());
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    return prompt.field()->text();
}
