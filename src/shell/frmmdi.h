#pragma once
// The main window: MDI area, the complete menu bar, the toolbar, the four-panel status bar
// and the reminder timer. Menu entries and toolbar buttons open their window through the
// child-window registry; an entry whose window type is not registered stays disabled.
// The user's rights (RechteSetzen) switch menu entries, never the toolbar.
// Closing the window by any route shows the exit dialog unless BeendenBestaetigt is set.

#include <QHash>
#include <QMainWindow>
#include <QTimer>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace kalvento::shell {

class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // Window position and bars from the settings store (on load) and back (on exit).
    void EinstellungenLaden();
    void EinstellungenSpeichern() const;

    // A right switches a menu entry or a whole menu (by objectName); the entry is enabled
    // when the right allows it and its window exists.
    void RechtSetzen(const QString& objektname, bool erlaubt);
    void VerfuegbarkeitAktualisieren(); // after window types were registered

    void ZeitgeberStarten(); // after a successful login
    QTimer& Zeitgeber() { return m_zeitgeber; }

    // The exit dialog's "Programm beenden": settings and logout are written, then it closes.
    void ProgrammBeenden();
    // Closes without the exit dialog and without writing anything (refused start-up).
    void OhneSpeichernSchliessen();

    void ProgrammSperren(); // the modal program lock
    void Taschenrechner();
    void Hilfe();
    void ImWebBesuchen();
    void Druckereinrichtung();

    QMdiArea* mdiBereich() const { return m_bereich; }
    QAction* aktion(const QString& objektname) const;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    struct Eintrag {
        QString fenster;
        QString modus;
        bool recht = true;
    };
    void MenueAufbauen();
    void SymbolleisteAufbauen();
    void StatuszeileAufbauen();
    QAction* Menueeintrag(QMenu* menue, const QString& name, const QString& text,
                          const QString& fenster = QString(), const QString& modus = QString());
    QMenu* Untermenue(QMenu* menue, const QString& name, const QString& text);
    void FensterlisteAufbauen();
    void UhrAktualisieren();

    QMdiArea* m_bereich;
    QToolBar* m_symbolleiste = nullptr;
    QMenu* m_fensterMenue = nullptr;
    QLabel* m_hinweis = nullptr;
    QLabel* m_uhrzeit = nullptr;
    QLabel* m_datum = nullptr;
    QTimer m_zeitgeber;
    QTimer m_uhr;
    QHash<QAction*, Eintrag> m_eintraege;     // menu entries and toolbar buttons with a window
    QHash<QString, QAction*> m_menueAktionen; // by objectName, for toolbar and rights
    bool m_sichern = false;
};

// The main window that holds the child-window area, or nullptr.
frmMDI* Hauptfenster();

// The program's picture, drawn (no image files): window icon and about window.
QIcon ProgrammSymbol();

} // namespace kalvento::shell
