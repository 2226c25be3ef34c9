#pragma once
// The stock of header and footer texts "Kopf, - & Fußtexte". Opened for maintenance
// (Aufruf "Bearbeiten") it adds, changes and removes texts; opened by an editor
// (Aufruf "Kopftexte" / "Fusstexte") it also hands the text shown to that editor
// ("&Verwenden"), which is named by AufrufendesFormular and receives it through its
// TextEmpfaenger (empfaenger.h). Holds its database and list open while shown.

#include "datensatzfenster.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kalvento::masterdata {

class frmKopfFusstexte : public shell::Datensatzfenster {
    Q_OBJECT
public:
    explicit frmKopfFusstexte(QWidget* parent = nullptr);

    void Aufruf(const QString& modus) override;
    void Entfernen() { Loeschen(); }
    void Verwenden();

protected:
    void FelderFuellen() override;
    void FelderLeeren() override;
    Pruefung EingabePruefen(bool neu) override;
    void FelderSchreiben(bool neu) override;
    QWidget* ErstesFeld() const override;
    bool OhneZeileAnlegen() const override { return true; } // on an empty list it adds
    QString Loeschtitel() const override { return QString(); }
    void Geloescht(int position) override;
    QString Fehlertext(Vorgang vorgang) const override;
    QString Befehlsname(Vorgang vorgang) const override;

private:
    void ListeOeffnen();
    void RegisterGewechselt(int index);
    void LoeschenFreigeben(bool hatZeile);
    bool Kopftexte() const; // the header tab is selected
    QPlainTextEdit* Textfeld() const;
    QString Spalte() const;

    QTabWidget* m_register;
    QPlainTextEdit* txtKopftext;
    QPlainTextEdit* txtFusstext;
    QPushButton* cmdnew;
    QPushButton* cmdbearbeiten;
    QPushButton* cmddelete;
    QPushButton* cmdVerwenden;
    QString m_text; // the text to store, read before the list is opened again
};

} // namespace kalvento::masterdata
