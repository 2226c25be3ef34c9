#pragma once
// The linking window "Datenverknüpfung [Client]": chooses where this workstation's data
// lives, the local encrypted file or the database of a PostgreSQL server. "OK" first tests
// the chosen source on a connection of its own (tables of the program, at least one user,
// a known schema version) and changes nothing when that fails; only then the server's
// password goes into the system keyring and the choice into kalvento.ini. The program
// keeps working on the connection it has; the choice counts after a restart.
//
// Start-up opens the window when the data connection fails.

#include "datenquelle.h"
#include "kindfenster.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kalvento::shell {

class frmDatenverknuepfung : public Kindfenster {
    Q_OBJECT
public:
    explicit frmDatenverknuepfung(QWidget* parent = nullptr);

    void Verknuepfen(); // "OK"

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void AuswahlGeaendert();
    void Anzeigen(const data::Datenquelle& quelle);
    data::Datenquelle GewaehlteQuelle() const;
    // The server's fields are filled in; otherwise says which are missing. True when complete.
    bool ServerfelderPruefen();
    // Keeps the server's password in the keyring and the choice in kalvento.ini; on any
    // failure says why and leaves both as they were. True when both are stored.
    bool Speichern(const data::Datenquelle& quelle);

    data::Datenquelle m_konfiguriert; // as read when the window opened (local file and key)
    std::array<QLabel*, 3> lblDaten{};
    QLineEdit* txtDaten0;
    std::array<QRadioButton*, 2> optDatenbank{};
    QGroupBox* fraServer;
    QLineEdit* txtHost;
    QSpinBox* txtPort;
    QLineEdit* txtDatenbank;
    QLineEdit* txtAnwender;
    QLineEdit* txtKennwort;
    QComboBox* cboSslModus;
    QPushButton* cmdOK;
};

} // namespace kalvento::shell
