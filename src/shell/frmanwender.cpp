/*
 * Maintains the Anwender table. The window lets the user pick or type a user name, set a password,
 * and choose restricted or full rights, or delete the user. Names are compared without regard to
 * case, in code and with COLLATE NOCASE in SQL. Typing a name loads its rights and enables the
 * buttons, and leaving the combo box weighs them again. Saving goes through AnwenderSpeichern,
 * which updates or inserts the row with the hashed password. Deleting asks first and reports
 * whether a row was removed. Neither the Administrator nor the logged-in user can be deleted.
 */
#include "frmanwender.h"

#include "befehlsgrenze.h"
#include "database.h"
#include "kennwort.h"
#include "listenfueller.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "modfunktionen.h"
#include "pruefspalten.h"
#include "sitzung.h"

#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace kalvento::data;

namespace kalvento::shell {

namespace {

// The built-in account: it is never offered for deletion, and Schreiben always saves it with full
// rights.
const QString Administrator = QStringLiteral("Administrator");

// User names are matched without regard to letter case, as the login does.
bool GleicherName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Reads AdminRechte of an existing user; nullopt when there is no such user.
std::optional<bool> AdminRechteVon(const QString& anwender) {
    // Any database error is swallowed here, so the caller sees no user and leaves the rights
    // buttons as they are.
    try {
        Database db = OpenDatabase();
        Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT AdminRechte FROM Anwender WHERE Anwender = ? COLLATE NOCASE"),
            dbOpenSnapshot, 0, {anwender});
        std::optional<bool> ergebnis;
        if (!rs.Eof())
            ergebnis = rs.Fields(0).toBool();
        rs.Close();
        db.Close();
        return ergebnis;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

} // namespace

bool AnwenderSpeichern(const QString& anwender, const QString& kennwort, bool adminRechte) {
    try {
        Database db = OpenDatabase();
        // A dynaset allows the row to be edited, and COLLATE NOCASE lets "meier" find "Meier".
        Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Anwender WHERE Anwender = ? COLLATE NOCASE"),
            dbOpenDynaset, 0, {anwender});
        // An existing row keeps its stored spelling, since Anwender is written only for a new row:
        // typing "meier" updates the row "Meier".
        if (rs.RecordCount() > 0) {
            rs.Edit();
            PruefspaltenSetzen(rs, Aenderungsart::Aenderung);
        } else {
            rs.AddNew();
            PruefspaltenSetzen(rs, Aenderungsart::Anlage);
            // In this table Anwender is the user's own name; who created the row is kept
            // as the changing user.
            rs.SetField(QStringLiteral("Anwender"), anwender);
            rs.SetField(QStringLiteral("Aenderungsanwender"), AktuellerAnwender);
        }
        // Only the hash of the password is written.
        rs.SetField(QStringLiteral("Passwort"), KennwortHashen(kennwort));
        rs.SetField(QStringLiteral("AdminRechte"), adminRechte);
        // Update writes either the edited row or the new one, depending on the branch taken above.
        rs.Update();
        rs.Close();
        db.Close();
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Speichern des Anwenders."),
                             QStringLiteral("AnwenderSpeichern"));
        Meldung(QStringLiteral("Der Anwender konnte nicht gespeichert werden.\n") + fehler.text(),
                Symbol::Fehler);
        return false;
    }
    Meldung(QStringLiteral("Anwenderrechte geändert!\n"
                           "Änderungen werden erst nach dem nächsten Programmstart wirksam"),
            Symbol::Information);
    return true;
}

frmAnwender::frmAnwender(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Anwender hinzufügen & ändern"));
    setzeFesteGroesse(true);

    cmbAnwender = new QComboBox(this);
    cmbAnwender->setObjectName(QStringLiteral("cmbAnwender"));
    // The box is editable so new names can be typed. NoInsert stops Enter from adding the typed
    // text to the list.
    cmbAnwender->setEditable(true);
    cmbAnwender->setInsertPolicy(QComboBox::NoInsert);
    cmbAnwender->setToolTip(QStringLiteral("Ändern und hinzufügen von Anwendern"));
    cmbAnwender->setMinimumContentsLength(24);
    // The filter catches FocusOut, which calls NameVerlassen.
    cmbAnwender->installEventFilter(this);
    txtPasswort = new QLineEdit(this);
    txtPasswort->setObjectName(QStringLiteral("txtPasswort"));
    txtPasswort->setMaxLength(30);
    txtPasswort->setEchoMode(QLineEdit::Password);
    txtPasswort->setToolTip(QStringLiteral("Kennwort des Anwenders ..."));

    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Anwender-Name"), cmbAnwender);
    formular->addRow(QStringLiteral("Kennwort"), txtPasswort);

    auto* rechte = new QGroupBox(QStringLiteral("Rechte"), this);
    auto* rechteLayout = new QVBoxLayout(rechte);
    static const char* const texte[] = {"Eingeschränkt", "Uneingeschränkt (Administrator)"};
    static const char* const tipps[] = {"Der Benutzer ist im System eingeschränkt",
                                        "Der Benutzer hat alle Rechte im System"};
    // Index 0 means restricted and index 1 means full rights; Schreiben reads index 1.
    for (int i = 0; i < 2; ++i) {
        optRechte[i] = new QRadioButton(QString::fromUtf8(texte[i]), rechte);
        optRechte[i]->setObjectName(QStringLiteral("optRechte(%1)").arg(i));
        optRechte[i]->setToolTip(QString::fromUtf8(tipps[i]));
        rechteLayout->addWidget(optRechte[i]);
    }
    // A new name starts with restricted rights.
    optRechte[0]->setChecked(true);

    cmdSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    cmdSpeichern->setToolTip(QStringLiteral("Speichern des Anwenders"));
    // Both buttons stay disabled until a name is typed or the name field is left.
    cmdSpeichern->setEnabled(false);
    cmdDelete = new QPushButton(QStringLiteral("&Löschen"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setEnabled(false);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdSpeichern);
    knoepfe->addWidget(cmdDelete);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formular);
    layout->addWidget(rechte);
    layout->addLayout(knoepfe);

    // The list is filled before editTextChanged is connected, and ListeLaden also blocks signals.
    // Filling therefore never runs NameGeaendert.
    ListeLaden();
    connect(cmbAnwender, &QComboBox::editTextChanged, this, &frmAnwender::NameGeaendert);
    BefehlVerbinden(cmdSpeichern, &QPushButton::clicked, this,
                    QStringLiteral("frmAnwender.Speichern"), [this] { Speichern(); });
    BefehlVerbinden(cmdDelete, &QPushButton::clicked, this, QStringLiteral("frmAnwender.Loeschen"),
                    [this] { Loeschen(); });
}

void frmAnwender::ListeLaden() {
    // The blocker stops filling and clearing the edit text from running NameGeaendert for each
    // change.
    const QSignalBlocker sperre(cmbAnwender);
    ListeFuellen(cmbAnwender, AnwenderLesen());
    // The box starts empty rather than showing the first user.
    cmbAnwender->setEditText(QString());
}

// Runs on every keystroke with one database query each: typing "Mei" queries "M", "Me" and "Mei".
// An unknown name leaves the rights choice as it was.
void frmAnwender::NameGeaendert(const QString& name) {
    // A known user shows the rights it has, so saving keeps them unless changed.
    if (const auto admin = AdminRechteVon(name))
        optRechte[*admin ? 1 : 0]->setChecked(true);
    // For Administrator the buttons keep their state, and only NameVerlassen enables saving.
    if (GleicherName(name, Administrator))
        return;
    cmdSpeichern->setEnabled(true);
    cmdDelete->setEnabled(!GleicherName(name, AktuellerAnwender));
}

void frmAnwender::NameVerlassen() {
    const QString name = cmbAnwender->currentText();
    cmdSpeichern->setEnabled(true);
    const bool administrator = GleicherName(name, Administrator);
    cmdDelete->setEnabled(!administrator && !GleicherName(name, AktuellerAnwender));
    // The warning appears only when someone other than the Administrator is logged in.
    if (administrator && !GleicherName(AktuellerAnwender, Administrator))
        Meldung(QStringLiteral("Der Administrator kann nicht gelöscht werden"), Symbol::Warnung);
}

bool frmAnwender::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == cmbAnwender && ereignis->type() == QEvent::FocusOut) {
        const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
        // Focus that moves to the box's own popup, or leaves because another window became active,
        // does not count as leaving the name.
        if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason)
            NameVerlassen();
    }
    // The event is passed on and never consumed here.
    return Kindfenster::eventFilter(objekt, ereignis);
}

void frmAnwender::Speichern() {
    if (Schreiben()) {
        txtPasswort->clear(); // stored: nothing is left to ask about
        close();
    }
}

bool frmAnwender::Schreiben() {
    // The name is trimmed, so "  Meier " is saved as "Meier".
    const QString name = cmbAnwender->currentText().trimmed();
    // A name and a password are both required. On failure the name is cleared and focused for a
    // new entry.
    if (name.isEmpty() || txtPasswort->text().isEmpty()) {
        Meldung(QStringLiteral("Ihre Eingabe ist ungültig. Wiederholen Sie den Vorgang!"),
                Symbol::Fehler);
        cmbAnwender->setEditText(QString());
        cmbAnwender->setFocus();
        return false;
    }
    // The Administrator is saved with full rights whatever option is chosen.
    const bool admin = optRechte[1]->isChecked() || GleicherName(name, Administrator);
    return AnwenderSpeichern(name, txtPasswort->text(), admin);
}

// Every change is stored together with the password, so a typed password is what is open.
bool frmAnwender::AenderungenOffen() const {
    return !txtPasswort->text().isEmpty();
}

void frmAnwender::AenderungenSpeichern() {
    // Runs under the same command name as the Save button.
    BefehlAusfuehren(QStringLiteral("frmAnwender.Speichern"), [this] {
        // The password is cleared only after a successful write, so a failed save still counts as
        // open.
        if (Schreiben())
            txtPasswort->clear();
    });
}

void frmAnwender::AenderungenVerwerfen() {
    // The password is the only input that counts as an open change.
    txtPasswort->clear();
}

void frmAnwender::Loeschen() {
    const QString name = cmbAnwender->currentText().trimmed();
    // The guard is checked again here because the button's state follows typing and focus and may
    // lag behind the current text.
    if (name.isEmpty() || GleicherName(name, Administrator) ||
        GleicherName(name, AktuellerAnwender)) {
        cmdDelete->setEnabled(false);
        return;
    }
    // The question defaults to No.
    if (!Frage(QStringLiteral("Soll der Anwender wirklich aus dem System gelöscht werden?"),
               /*neinVorbelegt=*/true))
        return;
    int geloescht = 0;
    try {
        Database db = OpenDatabase();
        // Execute yields the number of deleted rows, which is used below.
        geloescht = db.Execute(
            QStringLiteral("DELETE FROM Anwender WHERE Anwender = ? COLLATE NOCASE"), {name});
        db.Close();
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Löschen des Anwenders."),
                             QStringLiteral("frmAnwender.Loeschen"));
        Meldung(QStringLiteral("Der Anwender konnte nicht gelöscht werden.\n") + fehler.text(),
                Symbol::Fehler);
        return;
    }
    if (geloescht == 0) {
        // A typed name that is no user: nothing was deleted, so do not say so.
        Meldung(QStringLiteral("Der Anwender \"%1\" ist nicht vorhanden.\n"
                               "Es wurde kein Anwender gelöscht.")
                    .arg(name),
                Symbol::Warnung);
        return;
    }
    Meldung(QStringLiteral("Anwender wurde gelöscht!"), Symbol::Information);
    // Reloading clears the name with signals blocked, so both buttons are disabled by hand until a
    // new name is typed.
    ListeLaden();
    cmdDelete->setEnabled(false);
    cmdSpeichern->setEnabled(false);
}

} // namespace kalvento::shell
