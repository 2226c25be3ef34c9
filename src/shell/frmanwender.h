#pragma once
// The user editor "Anwender hinzufügen & ändern": adds and changes users (the password is
// stored as a hash) and deletes them. "Administrator" and the logged-in user cannot be
// deleted, and "Administrator" always keeps the administrator's rights. Storing needs the
// password typed; a typed password not stored makes closing ask "Änderungen speichern?".

#include "kindfenster.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalvento::shell {

// Stores user name, password hash and administrator flag: changes the existing row of that
// name or adds one. Returns false (after logging and telling the user) when it fails.
bool AnwenderSpeichern(const QString& anwender, const QString& kennwort, bool adminRechte);

class frmAnwender : public Kindfenster {
    Q_OBJECT
public:
    explicit frmAnwender(QWidget* parent = nullptr);

    void Speichern();
    void Loeschen();
    void NameVerlassen(); // what leaving the name field does

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    bool AenderungenOffen() const override;
    void AenderungenSpeichern() override;
    void AenderungenVerwerfen() override;

private:
    void NameGeaendert(const QString& name);
    void ListeLaden();
    bool Schreiben(); // true when the user was stored

    QComboBox* cmbAnwender;
    QLineEdit* txtPasswort;
    std::array<QRadioButton*, 2> optRechte{};
    QPushButton* cmdSpeichern;
    QPushButton* cmdDelete;
};

} // namespace kalvento::shell
