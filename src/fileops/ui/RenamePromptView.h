#pragma once
// Asks for the new name of a photo group: "Nama baru", a note that the
// extensions stay, a one-line field starting with the group's name, and the
// buttons "Ganti Nama" and "Batal".
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

class RenamePromptView : public QDialog {
    Q_OBJECT
public:
    RenamePromptView(const QString& initialName, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QPushButton* renameButton() const { return rename_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Runs the prompt modally: the field's text for "Ganti Nama", none otherwise.
    static std::optional<QString> ask(const QString& initialName, QWidget* parent = nullptr);

private:
    QLineEdit* field_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
