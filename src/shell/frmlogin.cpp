/*
 * Builds the login dialog, fills the user list and any stored password when it is constructed, and
 * on OK checks the credentials and puts the program into the logged-in state. Laden selects the
 * user stored under "User" and reads that user's password from the password store. OK sets the
 * session globals and applies rights and a title to the main window. It stores the user name and
 * accepts the dialog, and only then calls KennwortMerken, writes the login log and starts the main
 * window's reminder timer. KennwortMerken keeps the password only in the password store and shows
 * a hint once when it cannot write there.
 */
#include "frmlogin.h"

#include "anmeldung.h"
#include "befehlsgrenze.h"
#include "einstellungen.h"
#include "frmmdi.h"
#include "kennwortspeicher.h"
#include "kindfenster.h"
#include "listenfueller.h"
#include "meldungsdienst.h"
#include "modfunktionen.h"
#include "programmumgebung.h"
#include "rechte.h"
#include "sitzung.h"
#include "tabreihenfolge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kalvento::shell {

namespace {
// Fallback user name: Laden preselects it when no user is stored and when the stored user is
// missing from the list.
const QString Administrator = QStringLiteral("Administrator");
}

// CustomizeWindowHint with only the title and close hints leaves the dialog without minimise,
// maximise or help buttons.
frmLogin::frmLogin(frmMDI* hauptfenster, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_hauptfenster(hauptfenster) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("System-Anmeldung"));

    auto* symbol = new QLabel(this);
    symbol->setPixmap(ProgrammSymbol().pixmap(48, 48));
    auto* titel = new QLabel(QString::fromUtf8(data::ProgrammTitel), this);
    QFont schrift = titel->font();
    schrift.setBold(true);
    schrift.setPointSizeF(schrift.pointSizeF() * 1.25);
    titel->setFont(schrift);
    auto* untertitel =
        new QLabel(QStringLiteral("Bitte melden Sie sich mit Ihrem Benutzernamen an."), this);
    auto* kopfText = new QVBoxLayout;
    kopfText->addWidget(titel);
    kopfText->addWidget(untertitel);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(symbol, 0, Qt::AlignTop);
    kopf->addSpacing(8);
    kopf->addLayout(kopfText, 1);

    cmdAnwender = new QComboBox(this);
    cmdAnwender->setObjectName(QStringLiteral("cmdAnwender"));
    cmdAnwender->setEditable(false);
    cmdAnwender->setToolTip(QStringLiteral(
        "Benutzername auswählen und Passwort eingeben, um sich an das System anzumelden"));
    // Reserves room for 20 characters, so the combo box does not shrink to its shortest user name.
    cmdAnwender->setMinimumContentsLength(20);
    cmdAnwender->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    // As long as the user editor allows, or a longer saved password could never be typed.
    txtPassword->setMaxLength(30);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setToolTip(QStringLiteral("Geben Sie Ihr Kennwort ein"));
    // The filter (eventFilter) selects the whole password when the field gets focus, so typing
    // replaces it.
    txtPassword->installEventFilter(this);
    txtComputer = new QLineEdit(this);
    txtComputer->setObjectName(QStringLiteral("txtComputer"));
    txtComputer->setMaxLength(20);
    // Disabled so the computer name cannot be edited; the palette below keeps its text readable in
    // blue instead of greyed out.
    txtComputer->setEnabled(false);
    QPalette blau = txtComputer->palette();
    blau.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 192));
    txtComputer->setPalette(blau);
    chkKennwort = new QCheckBox(QStringLiteral("Kennwort speichern"), this);
    chkKennwort->setObjectName(QStringLiteral("chkKennwort"));
    // Checked by default; Laden unchecks it when the remembered user is no longer in the list.
    chkKennwort->setChecked(true);

    auto* formular = new QFormLayout;
    formular->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    auto* lblAnwender = new QLabel(QStringLiteral("&Benutzername:"), this);
    // The buddy makes the label's access key (Alt+B) move focus to the user list; the same holds
    // for Alt+K and the password field.
    lblAnwender->setBuddy(cmdAnwender);
    auto* lblKennwort = new QLabel(QStringLiteral("&Kennwort:"), this);
    lblKennwort->setBuddy(txtPassword);
    formular->addRow(lblAnwender, cmdAnwender);
    formular->addRow(lblKennwort, txtPassword);
    formular->addRow(QStringLiteral("Computer:"), txtComputer);
    formular->addRow(QString(), chkKennwort);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addSpacing(6);
    layout->addLayout(formular);
    layout->addSpacing(6);
    layout->addLayout(knoepfe);
    // Fixes the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    BefehlVerbinden(cmdOK, &QPushButton::clicked, this, QStringLiteral("frmLogin.OK"),
                    [this] { OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::Abbrechen);
    // activated fires only on a user's choice, even when the same entry is chosen again; the
    // password shown belonged to the earlier selection, so it is cleared.
    connect(cmdAnwender, &QComboBox::activated, txtPassword, &QLineEdit::clear);

    // Runs last, after every widget it fills exists.
    Laden();
}

void frmLogin::Laden() {
    ListeFuellen(cmdAnwender, data::AnwenderLesen());
    const QString anwender =
        Einstellungen()->value(QStringLiteral("User"), Administrator).toString();
    // Exact, case-sensitive match against the list that was just filled.
    const int index = cmdAnwender->findText(anwender);
    // Set before the branch so both paths show the computer name.
    txtComputer->setText(Computername());
    if (index < 0) {
        // The remembered user no longer exists.
        cmdAnwender->setCurrentIndex(cmdAnwender->findText(Administrator));
        txtPassword->clear();
        chkKennwort->setChecked(false);
        return;
    }
    cmdAnwender->setCurrentIndex(index);
    // No stored password (nullopt) leaves the field empty.
    txtPassword->setText(AktuellerKennwortspeicher().lesen(anwender).value_or(QString()));
    if (!txtPassword->text().isEmpty())
        chkKennwort->setChecked(true);
}

void frmLogin::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Tab order follows the final layout, which exists only once the dialog is shown.
    TabreihenfolgeNachLayout(this);
    FormZentrieren(this);
    // Without a selected user the focus stays on the user list.
    if (cmdAnwender->currentIndex() >= 0)
        txtPassword->setFocus();
}

bool frmLogin::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == txtPassword && ereignis->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtPassword, &QLineEdit::selectAll);
    return QDialog::eventFilter(objekt, ereignis);
}

void frmLogin::OK() {
    const QString anwender = cmdAnwender->currentText();
    // Happens only when no user is selected, for example when Laden found neither the stored user
    // nor "Administrator".
    if (anwender.isEmpty()) {
        Meldung(QStringLiteral("Bitte die Felder vollständig ausfüllen!"), Symbol::Information);
        return;
    }
    bool adminRechte = false;
    // adminRechte is an out-parameter that AnmeldungPruefen fills.
    if (!AnmeldungPruefen(anwender, txtPassword->text(), &adminRechte)) {
        Meldung(QStringLiteral("Die Anmeldung ist fehlgeschlagen.\n"
                               "Benutzername oder Kennwort ist nicht richtig."),
                Symbol::Warnung);
        // The focus and selection let the user retype the password at once.
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    // The session values are set before accept(), so code reacting to the closed dialog already
    // sees the logged-in user.
    AktuellerAnwender = anwender;
    AktuellesKennwort = txtPassword->text();
    // An empty computer field falls back to the name Computername reports.
    AktuellerComputer = txtComputer->text().isEmpty() ? Computername() : txtComputer->text();
    AnwenderAdminRechte = adminRechte;
    AnmeldungErfolgreich = true;
    if (m_hauptfenster) {
        RechteSetzen(anwender, *m_hauptfenster);
        m_hauptfenster->setWindowTitle(QString::fromUtf8(data::ProgrammTitel) +
                                       QStringLiteral(" - Anwender: ") + anwender.toUpper());
    }
    // Read by Laden at the next start to preselect this user.
    Einstellungen()->setValue(QStringLiteral("User"), anwender);
    accept();
    KennwortMerken(anwender); // its one-time hint appears over the main window
    AnwenderLoginSchreiben();
    if (m_hauptfenster)
        m_hauptfenster->ZeitgeberStarten();
}

void frmLogin::KennwortMerken(const QString& anwender) {
    auto einstellungen = Einstellungen();
    einstellungen->remove(QStringLiteral("Kennwort")); // never kept in the settings store
    Kennwortspeicher& speicher = AktuellerKennwortspeicher();
    // Unchecked box or empty password: any stored password for this user is deleted.
    if (!chkKennwort->isChecked() || txtPassword->text().isEmpty()) {
        speicher.loeschen(anwender);
        return;
    }
    // A successful write ends here; a failure leads to the hint.
    if (speicher.schreiben(anwender, txtPassword->text()))
        return;
    const QString hinweis = QStringLiteral("KennwortHinweisGezeigt");
    // The flag persists in the settings store, so the hint is shown only on the first failed
    // write, never again on later logins.
    if (einstellungen->value(hinweis, false).toBool())
        return;
    einstellungen->setValue(hinweis, true);
    Meldung(QStringLiteral("Das Kennwort kann nicht gespeichert werden, weil auf diesem System "
                           "kein Schlüsselbund zur Verfügung steht.\n"
                           "Bitte geben Sie Ihr Kennwort bei jeder Anmeldung ein."),
            Symbol::Information);
}

} // namespace kalvento::shell
