#pragma once
// The person picker: type part of a name, choose the person from the list, and the natal
// data window shows that person. Shown modally from the natal data window; on accept it
// selects the person in that window's person list (datos_cambiados is then cleared).
#include <QDialog>

#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;

class FormNombre : public QDialog {
    Q_OBJECT
public:
    explicit FormNombre(QWidget* owner = nullptr);

    QListWidget* ListaNombre;   // "Surname, First name" of every person found
    QLineEdit* TexElegido;      // the search text
    QPushButton* ComAcep;
    QPushButton* ComCancel;

    // The entry text of the person accepted; "" after a cancel.
    std::string nombre_elegido;

    void pon_textos_nombre();
    void busca_nombre();
    // Refills the list with every person and puts the focus in the search box; runs each
    // time the window becomes active.
    void Form_Activate();
    void ComAcep_Click();
    void ComCancel_Click();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void reject() override;   // Esc and the frame's close: a cancel

private:
    void lista_personas(const std::string& buscado);
    bool mostrada_ = false;
};
