#include "shell/ventana/MenuPrincipal.h"

#include "platform/ui/MessageBox.h"
#include "platform/files/ProgramFolder.h"

namespace bv::shell {

namespace {

struct Entrada {
    const char* titulo;
    const char* ayuda;
};

// UTF-8, as the menu shows them; every help text begins with one blank.
constexpr Entrada kEntradas[3][EntradasPorMarco] = {
    {
        {"Zudevivo y Estadísticas", " Ejecuta Zudevivo juntamente con Bv40"},
        {"Gestión de Estaciones",
         " Para dar de Alta, Consultar, Modificar o Borrar los datos de las fichas de Estaciones"},
        {"QSO en tiempo REAL - Ruedas",
         " Para introducir contactos en tiempo real. Mantiene en una lista de pantalla los QSO realizados"},
        {"Gestión del Libro de Ridedir",
         " Para Altas, Consultas o Modificaciones de contactos en el Libro de Ridedir en cualquier tiempo"},
        {"Concursos",
         " Para seleccionar o configurar un Concurso, gestionar los contactos e imprimir Listas y Hoja "
         "Resumen"},
        {"Seleccionar o Crear Libro de R.",
         " Para introducir nuestros propios datos. Necesario para comenzar a trabajar"},
        {"Copias Seguridad", " Para obtener y restaurar copias de seguridad en disquete"},
        {"Gestión de Países", " Para Altas, Consultas o Modificaciones de Países o sus prefijos"},
        {"SALIR", ""},
    },
    {
        {"Imprimir dibujo para QSL", " Imprime un dibujo seleccionado en tarjetas QSL en blanco"},
        {"Calcular QRA LOCATOR",
         " Para calcular el Locator conociendo Latitud y Longitud o por su situación geográfica en el Mapa "
         "haciendo 'click' sobre su posición en el mismo"},
        {"Actualizar estadísticas",
         " Para actualizar las estadísticas que se muestran en tiempo real. Ejecutarlo regularmente o "
         "cuando interesen datos precisos"},
        {"Compactar Base de Datos",
         " Para Reparar o Compactar una Base de Datos. Ejecutarlo regularmente con Vortana.Mdb para "
         "disminuir su tamaño"},
        {"Renumerar Libro de Ridedir",
         " Renumera los QSO en función de la fecha y hora. No ejecutarlo hasta obtener las listas de los "
         "concursos pendientes pues podría alterar el orden de los QSO"},
        {"Convertir de versión anterior",
         " Importa los QSO de una versión de Brivante anterior. Solo se debe ejecutar una vez"},
        {"Diseño ETIQUETA o QSL de usuario",
         " Para configurar la posición de las casillas y seleccionar los datos del QSO para imprimir en "
         "nuestra propia QSL"},
        {"Imprimir ETIQUETAS  o QSL de usuario",
         " Imprime las etiquetas de QSL almacenadas. Se puede seleccionar entre 10 formatos distintos de "
         "soportes de etiquetas"},
        {"Imprimir DIRECCIONES",
         " Imprime las etiquetas de DIRECCIONES almacenadas. Se puede seleccionar entre 10 formatos "
         "distintos de soportes de etiquetas"},
    },
    {
        {"Importar de DBase III", " Para importar Libro de Ridedir en DBase III"},
        {"Importar de DBase IV", " Para importar Libro de Ridedir en DBase IV"},
        {"Importar de Access (Mdb)", " Para importar Libro de Ridedir en Base de Datos MDB de Access"},
        {"LOG en ADIF o QSL recibidas de LOTW y eQSL",
         " Para importar Libro de Ridedir en el formato estándar de Radioficionado ADIF"},
        {"Importar de Ficheros TXT", " Para importar Libro de Ridedir en ficheros de TEXTO"},
        {"Importar de Vortana", " Para importar Libro de Ridedir del programa Vortana"},
        {"Importar de Kingwin", " Para importar Libro de Ridedir del programa Kingwin"},
        {"Importar de Swislog", " Para importar Libro de Ridedir del programa Swislog"},
        {"Otras Importaciones", " Para importar Libro de Ridedir de cualquier Programa"},
    },
};

const Entrada* entrada(MarcoMenu marco, int indice) {
    if (indice < 0 || indice >= EntradasPorMarco) return nullptr;
    return &kEntradas[int(marco)][indice];
}

}  // namespace

QString TituloMarco(MarcoMenu marco) {
    switch (marco) {
        case MarcoMenu::Programas:
            return QStringLiteral("Programas");
        case MarcoMenu::Utilidades:
            return QStringLiteral("Utilidades");
        case MarcoMenu::Importaciones:
            break;
    }
    return QStringLiteral("Importaciones");
}

QString TituloEntrada(MarcoMenu marco, int indice) {
    const Entrada* e = entrada(marco, indice);
    return e ? QString::fromUtf8(e->titulo) : QString();
}

QString AyudaEntrada(MarcoMenu marco, int indice) {
    const Entrada* e = entrada(marco, indice);
    return e ? QString::fromUtf8(e->ayuda) : QString();
}

QString MensajeImportacion(int indice) {
    const QString fin = QStringLiteral(" donde se dan instrucciones para una correcta importación.");
    const QString carpeta = files::folderText(files::programFolder());
    switch (indice) {
        case 2:
            return QStringLiteral("-Para importar de Access deberá imprimir el manual Sarmex.Txt, del directorio ") +
                   carpeta + QLatin1Char(',') + fin;
        case 3:
            return QStringLiteral("-Para importar de ADIF deberá imprimir el manual Urdimex.Txt, del directorio ") +
                   carpeta + QLatin1Char(',') + fin;
        case 4:
            return QStringLiteral(
                       "-Para importar ficheros de Texto deberá imprimir el manual Tolvex.Txt, del directorio ") +
                   carpeta + QLatin1Char(',') + fin;
        case 5:
            return QStringLiteral("-Para importar de Vortana deberá imprimir el manual Pelmex.Txt, del directorio ") +
                   carpeta + QLatin1Char(',') + fin;
        case 6:
            return QStringLiteral(
                       "-Para importar del Kingwin se utilizará la utilidad genérica 'Importar de DBase IV' pero "
                       "antes imprima el fichero KingWin.Txt del directorio ") +
                   carpeta + QStringLiteral(" donde se dan instrucciones para una correcta importación");
        case 7:
            return QStringLiteral(
                       "-Para importar del Swislog se utilizará la utilidad para 'Importar ficheros de Texto' pero "
                       "antes imprima el fichero Swislog.Txt del directorio ") +
                   carpeta + QStringLiteral(" donde se dan instrucciones para una correcta importación");
        case 8:
            return QStringLiteral(
                       "-Todos los programas son capaces de obtener una lista del Libro de Ridedir en "
                       "ficheros de texto con extensión .Txt") +
                   QStringLiteral("\r\r") +
                   QStringLiteral(
                       "-Deberá previamente obtener una lista con dicha extensión e imprimir el manual "
                       "Tolvex.Txt del directorio ") +
                   carpeta +
                   QStringLiteral(" donde se dan instrucciones para una correcta "
                                  "importación con la utilidad 'Importar de Ficheros de Texto'.");
        default:
            return {};
    }
}

QString MensajeImpresionEtiquetas(const QString& tipo) {
    if (tipo == QLatin1String("DIRECCIONES"))
        return QStringLiteral(
            "   Los datos de las etiquetas a imprimir deben de haber sido previamente almacenados con la "
            "opción 'IMPRIMIR DIRECCION' del módulo ESTACIONES");
    return QStringLiteral(
        "   Los datos de las etiquetas a imprimir deben de haber sido previamente almacenados con la opción "
        "'IMPRIMIR QSL' de los diferentes módulos");
}

QString TituloOpcionDiseno(int indice) {
    switch (indice) {
        case 0:
            return QStringLiteral("Diseño TARJETA QSL de usuario");
        case 1:
            return QStringLiteral("Diseño TARJETA QSL  (Hasta 5 QSO por QSL)");
        case 2:
            return QStringLiteral("Diseño ETIQUETAS para QSL (Un QSO por etiqueta)");
        case 3:
            return QStringLiteral("Diseño ETIQUETAS para QSL (Varios QSO por etiqueta)");
        case 4:
            return QStringLiteral("Diseño ETIQUETAS para Direcciones");
        default:
            return {};
    }
}

QString NotaDiseno() {
    return QStringLiteral(
        "El anterior diseño de la Tarjeta QSL de usuario se mantiene por compabilidad con anteriores "
        "versiones, pero el USUARIO debe probar de realizar el diseño de impresión sobre su Terjeta QSL "
        "utilizando el 'Diseño ETIQUETAS para QSL'.  Consultar la AYUDA, disponible en esa opción, para "
        "configurar la impresión sobre nuestra Tarjeta QSL.");
}

bool ConfirmaImportacion(const QString& nombreLibro, const QString& indicativo) {
    const QString saltos = QStringLiteral("\r\n\r\n");
    const QString texto =
        QStringLiteral("Se van a importar datos al Libro de: ") + nombreLibro + saltos +
        QStringLiteral("Con el indicativo: ") + indicativo + saltos +
        QStringLiteral("Pulse ACEPTAR si está conforme, pulse CANCELAR para anular la importación") + saltos +
        QStringLiteral("Si CANCELA la importación deberá ir a la opción 'Seleccionar o Crear Libro de R.' ") +
        QStringLiteral("y seleccionar el Libro e Indicativo correctos");
    return ui::msgBox(texto, ui::Buttons::OkCancel, ui::Icon::None, QStringLiteral("ADVERTENCIA")) !=
           ui::Answer::Cancel;
}

}  // namespace bv::shell
