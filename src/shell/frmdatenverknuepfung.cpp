/*
 * Builds the linking window and carries a data source from kalvento.ini to the screen and back.
 * The constructor reads the configured source into m_konfiguriert and shows it through Anzeigen.
 * GewaehlteQuelle starts from a copy of m_konfiguriert and overwrites only the kind and the server
 * fields, so settings the window does not show pass through unchanged. Verknuepfen checks the
 * server fields, tests the source with DatenquellePruefen and stores it through Speichern, which
 * writes keyring and ini in a fixed order and puts the keyring back on failure. Success sets
 * NeustartNoetig, and closing then asks for a restart.
 */
#include "frmdatenverknuepfung.h"

#include "befehlsgrenze.h"
#include "dberror.h"
#include "kennwortspeicher.h"
#include "meldungsdienst.h"
#include "programmumgebung.h"
#include "serverkennwort.h"
#include "sitzung.h"
#include "statuszeile.h"
#include "wartecursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace kalvento::data;

namespace kalvento::shell {

namespace {

QString titel() {
    return QString::fromLatin1(ProgrammTitel);
}

// libpq's sslmode values offered, the default first.
struct SslModus {
    const char* wert;
    const char* text;
};
// Each entry becomes one combo item whose user data is the sslmode value that GewaehlteQuelle
// stores; the text is only shown.
constexpr SslModus SslModi[] = {
    {"prefer", "prefer – verschlüsselt, wenn der Server es anbietet"},
    {"require", "require – immer verschlüsselt"},
    {"verify-full", "verify-full – verschlüsselt, Zertifikat und Servername geprüft"},
    {"disable", "disable – unverschlüsselt"},
};

QLineEdit* Textfeld(QWidget* eltern, const char* name, const char* hinweis) {
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(QString::fromLatin1(name));
    feld->setToolTip(QString::fromUtf8(hinweis));
    return feld;
}

} // namespace

frmDatenverknuepfung::frmDatenverknuepfung(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Datenverknüpfung [Client]"));
    setzeFesteGroesse(true);

    static const char* const texte[] = {
        "Sie können mit der lokalen Datenbank arbeiten oder die Datenbank eines Servers "
        "verwenden. Wählen Sie dazu den Server und die Zugangsdaten.",
        "Ihr lokale Datenbank befindet sich im Verzeichnis:",
        "Die Serverdatenbank befindet sich auf dem Datenbankserver:"};
    for (int i = 0; i < 3; ++i) {
        lblDaten[i] = new QLabel(QString::fromUtf8(texte[i]), this);
        lblDaten[i]->setObjectName(QStringLiteral("lblDaten(%1)").arg(i));
    }
    lblDaten[0]->setWordWrap(true);

    txtDaten0 = new QLineEdit(
        QDir::toNativeSeparators(Programmverzeichnis() + QStringLiteral("/DB/")), this);
    txtDaten0->setObjectName(QStringLiteral("txtDaten(0)"));
    // The shown folder is built from the program folder and never read back; the local path that
    // gets stored comes from m_konfiguriert.
    txtDaten0->setEnabled(false);
    txtDaten0->setMinimumWidth(txtDaten0->fontMetrics().averageCharWidth() * 50);

    static const char* const optionen[] = {"lokale Datenbank", "Datenbankserver (PostgreSQL)"};
    for (int i = 0; i < 2; ++i) {
        optDatenbank[i] = new QRadioButton(QString::fromUtf8(optionen[i]), this);
        optDatenbank[i]->setObjectName(QStringLiteral("optDatenbank(%1)").arg(i));
        // Both options re-run AuswahlGeaendert on every toggle, which enables the server group
        // only while option 1 is checked.
        connect(optDatenbank[i], &QRadioButton::toggled, this, [this] { AuswahlGeaendert(); });
    }
    optDatenbank[0]->setToolTip(QStringLiteral("Mit der Datenbank dieses Arbeitsplatzes arbeiten"));
    optDatenbank[1]->setToolTip(
        QStringLiteral("Mit der gemeinsamen Datenbank eines PostgreSQL-Servers arbeiten"));

    fraServer = new QGroupBox(this);
    fraServer->setObjectName(QStringLiteral("fraServer"));
    txtHost = Textfeld(fraServer, "txtHost", "Name oder Adresse des Datenbankservers");
    // Choosing the server leads straight to its first field.
    connect(optDatenbank[1], &QRadioButton::clicked, this, [this] { txtHost->setFocus(); });
    txtPort = new QSpinBox(fraServer);
    txtPort->setObjectName(QStringLiteral("txtPort"));
    // Any value the spin box holds is a valid TCP port; Anzeigen maps stored values outside this
    // range to 5432.
    txtPort->setRange(1, 65535);
    txtPort->setMaximumWidth(txtPort->fontMetrics().averageCharWidth() * 12);
    txtPort->setToolTip(QStringLiteral("Port des Datenbankservers (üblich: 5432)"));
    txtDatenbank = Textfeld(fraServer, "txtDatenbank", "Name der Datenbank auf dem Server");
    txtAnwender = Textfeld(fraServer, "txtAnwender", "Anmeldename beim Datenbankserver");
    txtKennwort = Textfeld(fraServer, "txtKennwort",
                           "Kennwort beim Datenbankserver; es wird im Schlüsselbund des "
                           "Systems aufbewahrt");
    // Hides the text on screen only; the typed value still goes into the keyring on OK.
    txtKennwort->setEchoMode(QLineEdit::Password);
    cboSslModus = new QComboBox(fraServer);
    cboSslModus->setObjectName(QStringLiteral("cboSslModus"));
    cboSslModus->setToolTip(QStringLiteral("Verschlüsselung der Verbindung zum Server"));
    for (const SslModus& modus : SslModi)
        cboSslModus->addItem(QString::fromUtf8(modus.text), QString::fromLatin1(modus.wert));

    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("&Server:"), txtHost);
    felder->addRow(QStringLiteral("&Port:"), txtPort);
    felder->addRow(QStringLiteral("&Datenbank:"), txtDatenbank);
    felder->addRow(QStringLiteral("&Anwender:"), txtAnwender);
    felder->addRow(QStringLiteral("&Kennwort:"), txtKennwort);
    felder->addRow(QStringLiteral("&Verschlüsselung:"), cboSslModus);
    auto* rahmen = new QVBoxLayout(fraServer);
    // The server label sits inside fraServer, so it greys out together with the server fields.
    rahmen->addWidget(lblDaten[2]);
    rahmen->addLayout(felder);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Verbindung prüfen und Datenverknüpfung herstellen"));
    cmdOK->setDefault(true);
    BefehlVerbinden(cmdOK, &QPushButton::clicked, this,
                    QStringLiteral("frmDatenverknuepfung.cmdOK"), [this] { Verknuepfen(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDaten[0]);
    layout->addWidget(lblDaten[1]);
    layout->addWidget(txtDaten0);
    layout->addWidget(optDatenbank[0]);
    layout->addWidget(optDatenbank[1]);
    layout->addWidget(fraServer);
    layout->addLayout(knoepfe);

    // Kept as the base that GewaehlteQuelle fills in, so the local path and settings not shown
    // here are stored back unchanged.
    m_konfiguriert = KonfigurierteDatenquelle();
    Anzeigen(m_konfiguriert);
}

void frmDatenverknuepfung::showEvent(QShowEvent* ereignis) {
    Kindfenster::showEvent(ereignis);
    StatuszeileSetzen(QStringLiteral("Datenverknüpfung herstellen ..."));
}

// The restart note appears only if the base class accepted the close and NeustartNoetig is set, by
// a link made here or by a restore in the backup window.
void frmDatenverknuepfung::closeEvent(QCloseEvent* ereignis) {
    Kindfenster::closeEvent(ereignis);
    if (ereignis->isAccepted() && NeustartNoetig)
        Meldung(QStringLiteral("Bitte starten Sie das Programm neu ..."), Symbol::Information,
                titel());
}

void frmDatenverknuepfung::Anzeigen(const Datenquelle& quelle) {
    const Serverzugang& server = quelle.server;
    txtHost->setText(server.host);
    // A stored port of 0 or above 65535 shows as 5432, instead of the spin box clamping it to 1 or
    // 65535.
    txtPort->setValue(server.port > 0 && server.port < 65536 ? server.port : 5432);
    txtDatenbank->setText(server.datenbank);
    txtAnwender->setText(server.anwender);
    txtKennwort->setText(server.kennwort);
    // A mode written into kalvento.ini by hand (e.g. "verify-ca") is kept, not replaced.
    const QString ssl =
        server.sslModus.trimmed().isEmpty() ? QStringLiteral("prefer") : server.sslModus.trimmed();
    int index = cboSslModus->findData(ssl);
    if (index < 0) {
        // The added item's text and data are both the raw value, so GewaehlteQuelle writes it back
        // as it was read.
        cboSslModus->addItem(ssl, ssl);
        index = cboSslModus->count() - 1;
    }
    cboSslModus->setCurrentIndex(index);
    // Any kind other than Server shows as the local database.
    optDatenbank[quelle.art == Datenbankart::Server ? 1 : 0]->setChecked(true);
    // Also called directly: if the option was already checked, setChecked emits no toggled and the
    // group would keep its old state.
    AuswahlGeaendert();
}

void frmDatenverknuepfung::AuswahlGeaendert() {
    fraServer->setEnabled(optDatenbank[1]->isChecked());
}

Datenquelle frmDatenverknuepfung::GewaehlteQuelle() const {
    Datenquelle quelle = m_konfiguriert;
    quelle.art = optDatenbank[1]->isChecked() ? Datenbankart::Server : Datenbankart::Lokal;
    Serverzugang& server = quelle.server;
    // Text fields are trimmed, except the password, which is stored exactly as typed.
    server.host = txtHost->text().trimmed();
    server.port = txtPort->value();
    server.datenbank = txtDatenbank->text().trimmed();
    server.anwender = txtAnwender->text().trimmed();
    server.kennwort = txtKennwort->text();
    // The user data, not the shown text, is stored, e.g. "require" rather than its description.
    server.sslModus = cboSslModus->currentData().toString();
    return quelle;
}

// Checks Server, Datenbank and Anwender in that order; port and password are not checked. E.g. an
// empty host and user give "Server, Anwender", and the focus goes to the host field.
bool frmDatenverknuepfung::ServerfelderPruefen() {
    QStringList fehlend;
    QLineEdit* erstes = nullptr;
    const std::pair<QLineEdit*, const char*> pflicht[] = {
        {txtHost, "Server"}, {txtDatenbank, "Datenbank"}, {txtAnwender, "Anwender"}};
    for (const auto& [feld, name] : pflicht) {
        if (!feld->text().trimmed().isEmpty())
            continue;
        fehlend << QString::fromLatin1(name);
        if (!erstes)
            erstes = feld;
    }
    if (!erstes)
        return true;
    Meldung(QStringLiteral("Bitte geben Sie für den Datenbankserver noch an: %1.\n"
                           "Die Datenverknüpfung wurde nicht geändert.")
                .arg(fehlend.join(QStringLiteral(", "))),
            Symbol::Warnung, titel());
    erstes->setFocus();
    return false;
}

bool frmDatenverknuepfung::Speichern(const Datenquelle& quelle) {
    const QString einstellungenNichtGespeichert =
        QStringLiteral("Die Einstellungen konnten nicht in %1 gespeichert werden.\n"
                       "Die Datenverknüpfung wurde nicht geändert.")
            .arg(QDir::toNativeSeparators(KonfigurationsPfad()));
    // A local source touches only kalvento.ini, never the keyring.
    if (quelle.art == Datenbankart::Lokal) {
        if (DatenquelleSpeichern(quelle))
            return true;
        Meldung(einstellungenNichtGespeichert, Symbol::Fehler, titel());
        return false;
    }

    // The password goes into the keyring before the address into kalvento.ini, so the
    // address never points at a server whose password is missing; a failure on the way
    // puts the entry back as it was.
    Kennwortspeicher& schluesselbund = AktuellerKennwortspeicher();
    const QString eintrag = ServerKennwortEintrag(quelle.server);
    // Read before any change, so the earlier entry can be restored if the ini write fails.
    const std::optional<QString> bisher = schluesselbund.lesen(eintrag);
    if (quelle.server.kennwort.isEmpty()) {
        // No password: libpq takes it from PGPASSWORD or ~/.pgpass; an old one must not win.
        schluesselbund.loeschen(eintrag);
    } else if (!schluesselbund.schreiben(eintrag, quelle.server.kennwort)) {
        Meldung(QStringLiteral("Das Kennwort des Datenbankservers kann nicht gespeichert werden, "
                               "weil kein Schlüsselbund des Systems verfügbar ist.\n"
                               "Die Datenverknüpfung wurde nicht geändert.\n"
                               "Ohne Schlüsselbund kann das Kennwort in der Datei .pgpass "
                               "hinterlegt und das Feld Kennwort leer gelassen werden."),
                Symbol::Fehler, titel());
        return false;
    }
    if (DatenquelleSpeichern(quelle))
        return true;
    // Rollback: the earlier password is written back, or the entry is removed when there was none
    // before.
    if (bisher)
        schluesselbund.schreiben(eintrag, *bisher);
    else
        schluesselbund.loeschen(eintrag);
    Meldung(einstellungenNichtGespeichert, Symbol::Fehler, titel());
    return false;
}

void frmDatenverknuepfung::Verknuepfen() {
    // The option decides both whether the server fields are checked and which target a test
    // failure names.
    const bool server = optDatenbank[1]->isChecked();
    if (server && !ServerfelderPruefen())
        return;
    const Datenquelle quelle = GewaehlteQuelle();
    try {
        Wartecursor warten;
        // The test runs before anything is stored, so a failure leaves keyring and ini untouched.
        DatenquellePruefen(quelle);
    } catch (const DbError& fehler) {
        // Names the server by its bezeichnung, or the local file by its native path.
        const QString ziel =
            server ? quelle.server.bezeichnung() : QDir::toNativeSeparators(quelle.pfad);
        Meldung(QStringLiteral("Beim Verknüpfen der Tabellen mit: ") + ziel +
                    QStringLiteral(" ist ein Fehler aufgetreten!\n") + fehler.text(),
                Symbol::Warnung, titel());
        return;
    }
    if (!Speichern(quelle))
        return;
    // The stored source becomes the new base, so a second OK builds on it instead of on the ini as
    // first read.
    m_konfiguriert = quelle;
    NeustartNoetig = true;
    Meldung(QStringLiteral("Tabellenverknüpfung erfolgreich hergestellt!"), Symbol::Information,
            titel());
}

} // namespace kalvento::shell
