#include "EdicionPrueba.h"

#include "countries/IndicePaises.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::puntuaciontest {

EdicionPrueba::EdicionPrueba(const QString& nombre, std::initializer_list<const char*> opciones) {
    libro = db::Database::create(RutaLibro());
    libro->createTable(qso::DefinicionLibroRidedir());
    concursos = db::Database::create(carpeta.file(QStringLiteral("Concurso.Mdb")));
    db::TableDef t;
    t.name = QStringLiteral("Concursos");
    t.fields << db::FieldDef::of(QStringLiteral("NumeroOrden"), db::FieldType::Long)
             << db::FieldDef::text(QStringLiteral("Concurso"), 64)
             << db::FieldDef::text(QStringLiteral("Edicion"), 10);
    for (const char* o : concursos::OpcionesPuntuacion())
        t.fields << db::FieldDef::of(QLatin1String(o), db::FieldType::Boolean);
    concursos->createTable(t);
    concursos->execute(QStringLiteral("INSERT INTO Concursos (NumeroOrden, Concurso, Edicion) VALUES (1, ?, ?)"),
                       {nombre, QStringLiteral("2026")});
    for (const char* lista :
         {"ListaProv (NumeroOrden INTEGER, CodigoProv TEXT COLLATE NOCASE, ProvExcluida INTEGER)",
          "ListaDistritos (NumeroOrden INTEGER, CodigoDistrito TEXT COLLATE NOCASE, "
          "DistritoExcluido INTEGER)",
          "ListaPaises (NumeroOrden INTEGER, DxccExcluido TEXT COLLATE NOCASE)",
          "ListaCq (NumeroOrden INTEGER, CqExcluido TEXT COLLATE NOCASE)",
          "ListaPrefijos (NumeroOrden INTEGER, PrefijoExcluido TEXT COLLATE NOCASE)",
          "ListaMultEspeciales (NumeroOrden INTEGER, MultEstacion TEXT COLLATE NOCASE)",
          "ListaEspeciales (NumeroOrden INTEGER, Estacion TEXT, Prefijo TEXT, Distrito TEXT, "
          "Provincia TEXT, Puntos INTEGER, Banda TEXT, PuntosRef TEXT)"})
        concursos->execute(QStringLiteral("CREATE TABLE ") + QLatin1String(lista));
    registro = concursos->openRecordset(QStringLiteral("SELECT * FROM Concursos WHERE NumeroOrden = 1"));
    for (const char* o : opciones) Opcion(o, true);

    ajustes[0] = QStringLiteral("1");
    ajustes[1] = nombre;
    ajustes[2] = QStringLiteral("2026");
    ajustes[36] = ajustes[40] = ajustes[42] = QStringLiteral("NO");
    ajustes[79] = QStringLiteral("1");
    ajustes[80] = QStringLiteral("-1");

    concursos::ContextoPuntuacion c;
    c.Ajuste = [this](int n) { return ajustes[size_t(n)]; };
    c.RegistroConcurso = registro.get();
    c.Libro = libro;
    c.Concursos = concursos;
    c.Estacion = [this] { return propia; };
    c.Paises = [this] { return paises; };
    c.TotalQsos = [this] { return totalQsos; };
    c.LiteralLineaActual = [this](const QString& t) { literalLinea = t; };
    c.SentenciaSql = &sentencia;
    concursos::CargaPrefijosUnionEuropea(prefijosUe);
    c.PrefijosUnionEuropea = &prefijosUe;
    c.AvisoCritico = [this](const QString& t) { avisos << t; };
    indice = std::make_unique<concursos::IndiceEdicion>(libro);
    p = std::make_unique<concursos::PuntuacionConcurso>(std::move(c), *indice);
}

EdicionPrueba::~EdicionPrueba() {
    p.reset();
    indice.reset();
    registro.reset();
}

void EdicionPrueba::Opcion(const char* nombre, bool valor) {
    registro->edit();
    registro->setValue(QLatin1String(nombre), valor);
    registro->update();
}

qint64 EdicionPrueba::Anade(FilaQso f, db::Database* otra) {
    if (f.numero == 0) f.numero = ultimo_ + 1;
    ultimo_ = std::max(ultimo_, f.numero);
    db::Database& base = otra ? *otra : *libro;
    base.execute(
        QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Concurso, Edicion, Indicativo, Banda, Modo, "
                       "FechaQso, Duplicado, Dxcc, Continente, PuntosRecibidos, Multiplicador, "
                       "KmDistancia, Waz, RsRecibido, LiteralRecibido, Barra, QraLocatorRecibido, HoraQso) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {f.numero, f.concurso.isEmpty() ? ajustes[1] : f.concurso,
         f.edicion.isEmpty() ? ajustes[2] : f.edicion, f.indicativo, f.banda, f.modo,
         f.fecha.isNull() ? QVariant()
                          : QVariant(f.fecha.toDate().toString(Qt::ISODate) + QStringLiteral("T00:00:00")),
         f.duplicado, f.dxcc, f.continente, f.puntos, f.multiplicador, f.km, f.waz, f.rs, f.literal, f.barra,
         f.locator, f.hora});
    ++totalQsos;
    return f.numero;
}

}  // namespace bv::puntuaciontest
