-- INTERNOS: the management product's database ("Tessora"). Text compares as the broker's SQL Server
-- does (CI_AS: letter case and trailing blanks ignored, accents kept); amounts are DECIMAL (numeric
-- affinity); dates are ISO text 'yyyy-MM-dd' or 'yyyy-MM-dd HH:mm:ss'.

-- Operations (internos): one row per operation received from the platform, pending until transferred.
CREATE TABLE INTN (
    INTNRO TEXT COLLATE CI_AS NOT NULL PRIMARY KEY,
    BrokerReferenceCode TEXT COLLATE CI_AS,
    WaybillReferenceCode TEXT COLLATE CI_AS,
    INTPROCESADO TEXT COLLATE CI_AS DEFAULT 'N',
    INTALTA DATE,
    INTTYPE TEXT COLLATE CI_AS,
    INTMFB TEXT COLLATE CI_AS,
    INTVFB DECIMAL(18,2),
    INTMFL TEXT COLLATE CI_AS,
    INTVFL DECIMAL(18,2),
    INTMSG TEXT COLLATE CI_AS,
    INTVSG DECIMAL(18,2),
    processInvoice_invoiceType TEXT COLLATE CI_AS,
    processInvoice_invoiceExportType TEXT COLLATE CI_AS,
    ajusteafob DECIMAL(18,6),
    marcaEstadoTransferidoTessora INTEGER DEFAULT 0,
    nombreArchivoV2BUtilizado TEXT COLLATE CI_AS,
    versionV2BLecturaXml TEXT COLLATE CI_AS DEFAULT 'SIN DATOS',
    usuarioLecturaXml TEXT COLLATE CI_AS,
    fechaLecturaXml DATETIME,
    versionV2BTransferidoXml TEXT COLLATE CI_AS DEFAULT 'SIN DATOS',
    usuarioTransferidoXml TEXT COLLATE CI_AS,
    fechaTransferidoXml DATETIME
);
CREATE INDEX INTN_INTALTA ON INTN (INTALTA);

-- Article lines of an operation, addressed by INTNRO and ARTORD, with their cleansing state
-- (PRCEST, PRCCRC). Item references bound as numbers stay text (TEXT affinity).
CREATE TABLE ART (
    INTNRO TEXT COLLATE CI_AS NOT NULL,
    ARTORD INTEGER NOT NULL,
    ARTFAC TEXT COLLATE CI_AS,
    invoiceReferenceCode TEXT COLLATE CI_AS,
    FACCDV TEXT COLLATE CI_AS,
    FACMON TEXT COLLATE CI_AS,
    ARTNRO TEXT COLLATE CI_AS,
    ARTNRO2 TEXT COLLATE CI_AS,
    ART_ITS TEXT COLLATE CI_AS,
    ARTDSC TEXT COLLATE CI_AS,
    ARTNAD TEXT COLLATE CI_AS,
    PRCNCM TEXT COLLATE CI_AS,
    ARTCAN DECIMAL(18,4),
    PRCCAN DECIMAL(18,4),
    ARTUNI DECIMAL(18,5),
    ARTTOT DECIMAL(18,2),
    ARTKGU DECIMAL(18,4),
    ARTTKG DECIMAL(18,4),
    ARTBKG DECIMAL(18,4),
    ItemReferenceCode TEXT COLLATE CI_AS,
    SUF_VIN TEXT COLLATE CI_AS,
    SUF_ANIO_FAB TEXT COLLATE CI_AS,
    sufMarca TEXT COLLATE CI_AS,
    sufModelo TEXT COLLATE CI_AS,
    sufAnio TEXT COLLATE CI_AS,
    PRCDUN TEXT COLLATE CI_AS,
    PRCEUN TEXT COLLATE CI_AS,
    PRCSUN TEXT COLLATE CI_AS,
    PRCECA DECIMAL(18,4),
    PRCSCA DECIMAL(18,4),
    ARTORG TEXT COLLATE CI_AS,
    PRCORI TEXT COLLATE CI_AS,
    ARTPRC TEXT COLLATE CI_AS,
    PRCLAP TEXT COLLATE CI_AS,
    PRCSUF TEXT COLLATE CI_AS,
    PRCESM TEXT COLLATE CI_AS,
    PRCEST TEXT COLLATE CI_AS,
    PRCCRC TEXT COLLATE CI_AS,
    ARTCAT TEXT COLLATE CI_AS,
    vdl_orderItemOrderNumber TEXT COLLATE CI_AS,
    vdl_orderItemItemNumber INTEGER,
    ARTINSACONS DECIMAL(18,2),
    ARTINSTEMP DECIMAL(18,2),
    DECLARACION_CANCELA TEXT COLLATE CI_AS,
    ITEM_CANCELA TEXT COLLATE CI_AS,
    SUBITEM_CANCELA TEXT COLLATE CI_AS,
    invoiceItemRegime TEXT COLLATE CI_AS,
    invoiceItemAdmDeclNumber TEXT COLLATE CI_AS,
    invoiceItemAdmProcessRefCode TEXT COLLATE CI_AS,
    invoiceItemAdmDeclItemNumber TEXT COLLATE CI_AS,
    invoiceItemAdmDeclItemProdNumb TEXT COLLATE CI_AS,
    FECHA_ARRIBO TEXT COLLATE CI_AS,
    FECHA_EMBARQUE TEXT COLLATE CI_AS,
    CERTIFICADO_ORIGEN TEXT COLLATE CI_AS
);
CREATE INDEX ART_INTNRO_ARTORD ON ART (INTNRO, ARTORD);

-- Settings table: one row per property (Propiedad, Valor); nothing keeps a key from repeating.
CREATE TABLE TABLASISTEMA (
    Propiedad TEXT COLLATE CI_AS,
    Valor TEXT COLLATE CI_AS
);

-- Version of the management database, row propiedad = 'version' (read by the programs' start-up gates).
CREATE TABLE version (
    propiedad TEXT COLLATE CI_AS,
    valor TEXT COLLATE CI_AS
);
INSERT INTO version (propiedad, valor) VALUES ('version', '412');

-- Tax numbers (CUIT) whose declarations the outbound list shows; duplicates allowed.
CREATE TABLE B2V_CuitsFiltro (
    CUIT TEXT COLLATE CI_AS
);

-- Declaration-preparation lines written by the transfer and numbered by the management product
-- (NROITEM, NROSUBITEM); several article rows per subitem, so no unique key.
CREATE TABLE SUBITEMS (
    interno TEXT COLLATE CI_AS,
    NROITEM TEXT COLLATE CI_AS,
    NROSUBITEM TEXT COLLATE CI_AS,
    idarticulo TEXT COLLATE CI_AS,
    codartalternativo TEXT COLLATE CI_AS,
    idcatalogo TEXT COLLATE CI_AS,
    descripcion TEXT COLLATE CI_AS,
    descripcion_maria TEXT COLLATE CI_AS,
    otros TEXT COLLATE CI_AS,
    ncm TEXT COLLATE CI_AS,
    IdUnidad TEXT COLLATE CI_AS,
    Cantidad DECIMAL(18,4),
    Preciounitario DECIMAL(18,5),
    IdPais TEXT COLLATE CI_AS,
    idpaisproc TEXT COLLATE CI_AS,
    KGNETO DECIMAL(18,4),
    fob DECIMAL(18,2),
    EstadoMerc TEXT COLLATE CI_AS,
    estadistica TEXT COLLATE CI_AS,
    valorrelacionestadistica DECIMAL(18,4),
    valorderesp DECIMAL(18,4),
    kgbruto DECIMAL(18,4),
    insumosacons DECIMAL(18,2),
    insumostemp DECIMAL(18,2),
    sufijos TEXT COLLATE CI_AS,
    LAPI TEXT COLLATE CI_AS,
    biendeuso TEXT COLLATE CI_AS DEFAULT 'N',
    deresp TEXT COLLATE CI_AS,
    factura_nro TEXT COLLATE CI_AS,
    idext INTEGER,
    certorig TEXT COLLATE CI_AS,
    ITFILLER TEXT COLLATE CI_AS
);
CREATE INDEX SUBITEMS_interno ON SUBITEMS (interno, NROITEM, NROSUBITEM);

-- The management product's grouping of an operation's lines into items and subitems.
CREATE TABLE GroupSubitems (
    INTERNO TEXT COLLATE CI_AS,
    ID INTEGER,
    NROSUBITEM TEXT COLLATE CI_AS,
    CANTIDAD DECIMAL(18,4),
    FOB DECIMAL(18,2),
    idarticulo TEXT COLLATE CI_AS,
    Preciounitario DECIMAL(18,5),
    sufijos TEXT COLLATE CI_AS,
    descripcion TEXT COLLATE CI_AS
);
CREATE INDEX GroupSubitems_INTERNO ON GroupSubitems (INTERNO, ID, NROSUBITEM);

-- Entities (exporter, importer, carrier...) of an operation or of one of its items (ItemArtID 0 = the
-- operation's own), in the order of their list.
CREATE TABLE RequestEntityVdl (
    IntNro TEXT COLLATE CI_AS,
    RequestEntityID INTEGER,
    EntityType TEXT COLLATE CI_AS,
    EntityReferenceCode TEXT COLLATE CI_AS,
    EntityName TEXT COLLATE CI_AS,
    EntityCountry TEXT COLLATE CI_AS,
    EntityAddress TEXT COLLATE CI_AS,
    EntityCity TEXT COLLATE CI_AS,
    EntityState TEXT COLLATE CI_AS,
    EntityPostalCode TEXT COLLATE CI_AS,
    EntityPhone TEXT COLLATE CI_AS,
    ItemArtID INTEGER,
    InvoiceNumber TEXT COLLATE CI_AS
);
CREATE INDEX RequestEntityVdl_IntNro ON RequestEntityVdl (IntNro, RequestEntityID);
-- The entities of an item's articles are looked up by operation, article line and invoice, one pair at a
-- time; RequestEntityID last gives one pair's rows in the order of the operation's list.
CREATE INDEX RequestEntityVdl_Item ON RequestEntityVdl (IntNro, ItemArtID, InvoiceNumber, RequestEntityID);

-- Country relation of the management product: country name (PAI) to origin code (ORI, id of PAIS).
CREATE TABLE ORG (
    PAI TEXT COLLATE CI_AS,
    ORI TEXT COLLATE CI_AS
);

-- Customs houses.
CREATE TABLE aduana (
    Id TEXT COLLATE CI_AS,
    Descripcion TEXT COLLATE CI_AS
);

-- The management product's declaration header per operation ("X", "X#1"...), with the broker's CUIT.
CREATE TABLE Caratula (
    interno TEXT COLLATE CI_AS NOT NULL PRIMARY KEY,
    cuitdespaduana TEXT COLLATE CI_AS,
    idsubreg TEXT COLLATE CI_AS,
    fechaalta DATETIME,
    ONCCAHabilitado TEXT COLLATE CI_AS DEFAULT 'N',
    fobdivisas DECIMAL(18,2),
    fletedivisas DECIMAL(18,2),
    segurodivisas DECIMAL(18,2),
    fobcoddivisas TEXT COLLATE CI_AS,
    fletecoddivisas TEXT COLLATE CI_AS,
    segurocoddivisas TEXT COLLATE CI_AS,
    identificador_externo TEXT COLLATE CI_AS,
    DJAI_FECHA_EMB_APROX DATE,
    DJAI_FECHA_ARRIB_APROX DATE,
    valoraprorratear DECIMAL(18,6)
);

-- Invoices of an operation, numbered 1..n.
CREATE TABLE FACTURAS (
    interno TEXT COLLATE CI_AS,
    ORDEN INTEGER,
    FACTURA TEXT COLLATE CI_AS
);

-- Named flags of an operation; duplicates allowed, the first row counts.
CREATE TABLE INTNFLags (
    INTNRO TEXT COLLATE CI_AS,
    FlagName TEXT COLLATE CI_AS,
    FlagValue TEXT COLLATE CI_AS
);

-- Summary values of an operation handed to the management product (ORIGEN 'PROCESOVANDREL').
CREATE TABLE DESPACHO_RESUMEN (
    ORIGEN TEXT COLLATE CI_AS,
    id INTEGER,
    INTERNO TEXT COLLATE CI_AS,
    CAMPO TEXT COLLATE CI_AS,
    Valor DECIMAL(18,6)
);

-- Flex fields of an operation: certificates of origin ('O') and licence flex fields ('P').
CREATE TABLE flexsV2B (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    interno TEXT COLLATE CI_AS,
    nombre TEXT COLLATE CI_AS,
    valor TEXT COLLATE CI_AS,
    ItemArtID INTEGER,
    factura TEXT COLLATE CI_AS,
    destinoPasamanoOtro TEXT COLLATE CI_AS
);

-- Discharge lines of an operation: the earlier declarations (DIT, item, subitem) its goods discharge.
CREATE TABLE DESCARGAS_ART (
    Interno TEXT COLLATE CI_AS,
    desord INTEGER,
    artord INTEGER,
    dit TEXT COLLATE CI_AS,
    item INTEGER,
    subitem INTEGER,
    ncm TEXT COLLATE CI_AS,
    cantidad DECIMAL(18,4),
    factorponderacion DECIMAL(18,4),
    expctit TEXT COLLATE CI_AS,
    factura_nro TEXT COLLATE CI_AS,
    idexportacion INTEGER,
    CERTIFICADO_ORIGEN TEXT COLLATE CI_AS
);
-- The reading asks for an operation's last discharge line before each item's lines.
CREATE INDEX DESCARGAS_ART_Interno ON DESCARGAS_ART (Interno, desord);

-- Discharge rows of the declaration preparation, written by the transfer.
CREATE TABLE Descargas (
    Interno TEXT COLLATE CI_AS,
    idreg INTEGER,
    idext INTEGER,
    Dit TEXT COLLATE CI_AS,
    Item INTEGER,
    Subitem INTEGER,
    NCM TEXT COLLATE CI_AS,
    cantidad DECIMAL(18,4),
    factorponderacion DECIMAL(18,4),
    expctit TEXT COLLATE CI_AS,
    CERTIFICADO_ORIGEN TEXT COLLATE CI_AS,
    factura_nro TEXT COLLATE CI_AS,
    idexportacion INTEGER
);

-- Client unit to customs unit (id of UNIDADES).
CREATE TABLE UNIDADREL (
    UNIDAD TEXT COLLATE CI_AS,
    UNIDADMARIA TEXT COLLATE CI_AS
);

-- Client currency to customs currency (id of divisas).
CREATE TABLE RelacionDivisaVdl (
    vdl TEXT COLLATE CI_AS,
    maria TEXT COLLATE CI_AS
);

-- Customs code lists: countries, units, currencies.
CREATE TABLE PAIS (
    id TEXT COLLATE CI_AS,
    descripcion TEXT COLLATE CI_AS
);
CREATE TABLE UNIDADES (
    id TEXT COLLATE CI_AS,
    descripcion TEXT COLLATE CI_AS
);
CREATE TABLE divisas (
    id TEXT COLLATE CI_AS,
    descripcion TEXT COLLATE CI_AS
);

-- Article catalogues known to the management product.
CREATE TABLE catalogo (
    idcatalogo TEXT COLLATE CI_AS,
    descripcion TEXT COLLATE CI_AS
);

-- A declaration's header and item data as client RQ's flex fields carry them, prepared by the
-- management product per official declaration number (SPdevolverCaratulaXNroDespachoVdl and
-- SPdevolverItemsXNroDespachoVdl read them). An item row has an empty NRO_SUBITEM; a row of one of its
-- subitems (or of the single line "0000" of an item without subitems) names it.
CREATE TABLE CaratulaDespachoVdl (
    DESPACHO TEXT COLLATE CI_AS,
    PLAZO TEXT COLLATE CI_AS,
    DEPALMACENAMIENTO TEXT COLLATE CI_AS,
    DOC_TRANSPORTE TEXT COLLATE CI_AS,
    IDENT_MANIFESTO TEXT COLLATE CI_AS,
    NOMBRE_TRANSPORTE TEXT COLLATE CI_AS,
    BANDERA TEXT COLLATE CI_AS,
    NRO_GARANTIA TEXT COLLATE CI_AS,
    VALOR_GARANTIA DECIMAL(18,2),
    MOTIVO_CANCELACION TEXT COLLATE CI_AS,
    INFORMACION_COMPLEMENTARIA TEXT COLLATE CI_AS,
    MARCA TEXT COLLATE CI_AS,
    IVA_INSCRIPTO TEXT COLLATE CI_AS,
    DOCUMENTOS_DESPACHO TEXT COLLATE CI_AS,
    PAIS_MEIO_TRANSP TEXT COLLATE CI_AS,
    CUIT_AGENTE TEXT COLLATE CI_AS,
    ADUANA_SALIDA TEXT COLLATE CI_AS,
    BULTOS DECIMAL(18,2)
);
CREATE INDEX CaratulaDespachoVdl_DESPACHO ON CaratulaDespachoVdl (DESPACHO);
CREATE TABLE ItemsDespachoVdl (
    DESPACHO TEXT COLLATE CI_AS,
    NRO_ITEM INTEGER,
    NRO_SUBITEM TEXT COLLATE CI_AS,
    ESTADO_MERC TEXT COLLATE CI_AS,
    ACUERDO TEXT COLLATE CI_AS,
    PAIS_ORIGEN TEXT COLLATE CI_AS,
    CANTIDAD_ESPECIFICA DECIMAL(18,4),
    UN_ESPECIFICA TEXT COLLATE CI_AS,
    PAIS_PROD_DST TEXT COLLATE CI_AS,
    VENTAJA TEXT COLLATE CI_AS,
    INFORMACION_COMPLEMENTARIA TEXT COLLATE CI_AS,
    VALOR_FOB_USD DECIMAL(18,2),
    CANT_ESTADISTICA DECIMAL(18,4),
    UN_ESTADISTICA TEXT COLLATE CI_AS,
    INSIMPTEMP DECIMAL(18,2),
    INSIMPCONS DECIMAL(18,2),
    A_DEDUCIR DECIMAL(18,2),
    A_INCLUIR DECIMAL(18,2),
    COEFICIENTE_EXP DECIMAL(18,4),
    CALIDAD TEXT COLLATE CI_AS,
    PAGO_CANONES TEXT COLLATE CI_AS,
    VALOR_ADUANA DECIMAL(18,2),
    SUFIJOSRQ TEXT COLLATE CI_AS
);
CREATE INDEX ItemsDespachoVdl_ITEM ON ItemsDespachoVdl (DESPACHO, NRO_ITEM);
