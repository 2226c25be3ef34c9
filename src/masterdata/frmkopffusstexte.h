#pragma once
// The stock of header and footer texts "Kopf, - & Fußtexte". Opened for maintenance
// (Aufruf "Bearbeiten") it adds, changes and removes texts; opened by an editor
// (Aufruf "Kopftexte" / "Fusstexte") it also hands the text shown to that editor
// ("&Verwenden"), which is named by AufrufendesFormular and receives it through its
// TextEmpfaenger (empfaenger.h). Holds its database and list open while shown.

#include "database.h"
#include "kindfenster.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kalvento::shell {
class Datensatznavigation;
class ZweiSchrittBefehl;
} // namespace kalvento::shell

namespace kalvento::masterdata {

class frmKopfFusstexte : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmKopfFusstexte(QWidget* parent = nullptr);
    ~frmKopfFusstexte() override;

    void Aufruf(const QString& modus) override;
    void DatensatzAnzeigen();
    void Entfernen();
    void Verwenden();

private:
    void ListeOeffnen();
    void RegisterGewechselt(int index);
    bool Kopftexte() const; // the header tab is selected
    QPlainTextEdit* Textfeld() const;
    QString Spalte() const;
    bool HinzufuegenBeginnen();
    bool HinzufuegenBeenden();
    bool BearbeitenBeginnen();
    bool BearbeitenBeenden();

    QTabWidget* m_register;
    QPlainTextEdit* txtKopftext;
    QPlainTextEdit* txtFusstext;
    shell::Datensatznavigation* m_navigation;
    QPushButton* cmdnew;
    QPushButton* cmdbearbeiten;
    QPushButton* cmddelete;
    QPushButton* cmdVerwenden;
    shell::ZweiSchrittBefehl* m_hinzufuegen;
    shell::ZweiSchrittBefehl* m_bearbeiten;

    data::Database m_db;
    data::Recordset m_rs;
    int m_bearbeiteteZeile = -1; // bookmark of the row shown when editing began
};

} // namespace kalvento::masterdata
