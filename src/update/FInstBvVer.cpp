/*
 * Shows the programs waiting to be installed and, on request, installs them. Carga has to run
 * before the window is shown: it reads the list, has the images checked and fills ListaFicheros,
 * whose rows are then what InstalarClick installs. The dialog ends accepted after a full
 * installation, and rejected when it is put off or fails. The file work itself is done by the
 * functions of InstaladorVersiones.h.
 */
#include "update/FInstBvVer.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "comun/Ajustes.h"
#include "platform/files/Programs.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "update/InstaladorVersiones.h"

namespace bv::actualizacion {

namespace {

// Twips of the design, at 15 to the pixel.
QRect enTwips(int x, int y, int ancho, int alto) {
    // Whole-number division: 8640 twips become 576 pixels, and a measure that is not a multiple of
    // 15 loses its fraction.
    return QRect(x / 15, y / 15, ancho / 15, alto / 15);
}

QFont letra() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

}  // namespace

QString TextoExplicacion() {
    // Trimmed, so a setting of blanks counts as no page. The page is joined with + and arg() works
    // on the folder sentence alone, so a "%1" inside the page would be left as it is.
    const QString pagina = comun::Ajuste(QString::fromLatin1(AjustePaginaNovedades), QString()).trimmed();
    const QString saltos = QStringLiteral("\r\n\r\n");
    return QStringLiteral(".- Se han descargado automáticamente nuevas versiones para estos ficheros y "
                          "están disponibles para su instalación ") +
           saltos +
           QStringLiteral(".- Los ficheros sustituidos quedarán archivados en la carpeta VersionesAnteriores "
                          "del directorio %1 de Brivante y podrá recuperarlos en el caso de mal funcionamiento "
                          "de la nueva versión.")
               .arg(files::programsFolder()) +
           saltos +
           // Without a page named there is nowhere to go: the sentence says what to look for.
           (pagina.isEmpty()
                ? QStringLiteral(".- Para más información sobre las novedades consulte la página de novedades de "
                                 "Brivante, en donde también podrá ver el HISTÓRICO de versiones con las novedades "
                                 "que se han ido incorporando.")
                : QStringLiteral(".- Para más información sobre las novedades acceda a ") + pagina +
                      QStringLiteral(" en donde también podrá ver el HISTÓRICO de versiones con las novedades que "
                                     "se han ido incorporando.")) +
           saltos;
}

FInstBvVer::FInstBvVer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InstBvVer"));
    // Fixed border, no control box: the window ends through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Instalar actualización Rev, ") + files::ownFileVersion());
    setFont(letra());

    // The dialog is the parent of the controls and deletes them; the member pointers do not own
    // them.
    ListaFicheros = new QListWidget(this);
    ListaFicheros->setObjectName(QStringLiteral("ListaFicheros"));
    ListaFicheros->setGeometry(enTwips(240, 240, 8640, 2160));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(enTwips(240, 2520, 8640, 3000));
    Label1->setFrameShape(QFrame::Box);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMargin(4);

    Instalar = new QPushButton(QStringLiteral("Instalar AHORA"), this);
    Instalar->setObjectName(QStringLiteral("Instalar"));
    Instalar->setGeometry(enTwips(960, 5760, 3000, 600));
    Salir = new QPushButton(QStringLiteral("Instalar MÁS TARDE"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    Salir->setGeometry(enTwips(5160, 5760, 3000, 600));

    setFixedSize(9240 / 15, 6990 / 15);
    ui::Conecta(Instalar, &QPushButton::clicked, this, &FInstBvVer::InstalarClick);
    // Later: everything stays for the next exit of the main program.
    ui::Conecta(Salir, &QPushButton::clicked, this, &QDialog::reject);
}

bool FInstBvVer::Carga() {
    ui::CentraFormulario(this);
    const Lista lista = LeeListaInstalacion();
    ListaFicheros->clear();
    ListaFicheros->addItems(lista.lineas);
    // Covers a missing list as well as one without "FIN". The images of an unfinished list are
    // left alone; only a complete list that fails the check below is discarded here.
    if (!lista.completa) return false;
    if (!CompruebaDescargasCompletas(lista.lineas)) {
        BorraDescargas();
        return false;
    }
    Label1->setText(TextoExplicacion());
    Instalar->setFocus();
    return true;
}

void FInstBvVer::InstalarClick() {
    // Neither button is enabled again, because both outcomes below close the dialog.
    Instalar->setEnabled(false);
    Salir->setEnabled(false);
    QStringList lineas;
    for (int i = 0; i < ListaFicheros->count(); ++i) lineas.append(ListaFicheros->item(i)->text());
    const QString fallo = InstalaProgramas(lineas);
    // InstalaProgramas stops at the first failure, so programs earlier in the list may already be
    // new. This path does not call BorraDescargas, so the set can be offered again.
    if (!fallo.isEmpty()) {
        ui::msgBox(fallo, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        reject();
        return;
    }
    ui::msgBox(QStringLiteral("La instalación de nuevas versiones ha finalizado.\r\n\r\n"
                              "Las actualizaciones serán efectivas cuando ejecute Brivante.\r\n"),
               ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INSTALACIÓN FINALIZADA"), this);
    // Only after the last program is in: this deletes the list and the images, and without them
    // there is nothing left to install from.
    BorraDescargas();
    accept();
}

}  // namespace bv::actualizacion
