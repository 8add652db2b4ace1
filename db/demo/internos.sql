-- Demo office, management database: the operations received from the platform for the demo
-- declarations, their invoices, and the outbound settings of an office without a client profile.
INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTPROCESADO, INTALTA, INTTYPE, INTMFB) VALUES
    ('XYZ_AR_40012', 'XYZ_AR_40012', 'HAWB-40012', 'S', date('now', 'localtime', '-3 day'), 'IP', 'DOL'),
    ('XYZ_AR_40013', 'XYZ_AR_40013', 'HAWB-40013', 'S', date('now', 'localtime', '-4 day'), 'IP', 'DOL'),
    ('XYZ_AR_40015', 'XYZ_AR_40015', 'MAWB-40015', 'S', date('now', 'localtime', '-7 day'), 'IP', 'EUR'),
    ('XYZ_AR_40016', 'XYZ_AR_40016', 'HAWB-40016', 'S', date('now', 'localtime', '-5 day'), 'IP', 'DOL'),
    ('XYZ_AR_50021', 'XYZ_AR_50021', 'BL-50021', 'S', date('now', 'localtime', '-6 day'), 'EP', 'DOL'),
    ('XYZ_AR_50022', 'XYZ_AR_50022', 'BL-50022', 'S', date('now', 'localtime', '-2 day'), 'EP', 'DOL'),
    ('XYZ_AR_50023', 'XYZ_AR_50023', 'BL-50023', 'S', date('now', 'localtime', '-1 day'), 'EP', 'DOL'),
    ('XYZ_AR_60031', 'XYZ_AR_60031', 'REQ-60031', 'S', date('now', 'localtime', '-6 day'), 'D', 'DOL'),
    ('XYZ_AR_60032', 'XYZ_AR_60032', 'REQ-60032', 'S', date('now', 'localtime', '-2 day'), 'D', 'DOL'),
    ('XYZ_AR_40019', 'XYZ_AR_40019', 'HAWB-40019', 'S', date('now', 'localtime', '-20 day'), 'IP', 'DOL');

INSERT INTO FACTURAS (interno, ORDEN, FACTURA) VALUES
    ('XYZ_AR_40012', 1, 'A-0003-00012877'),
    ('XYZ_AR_40013', 1, 'E-0001-00004410'),
    ('XYZ_AR_40013', 2, 'E-0001-00004411'),
    ('XYZ_AR_50021', 1, 'E-0005-00000951'),
    ('XYZ_AR_50022', 1, 'E-0005-00000960');

INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES
    ('B2V_PrefijoVandrel', 'XYZ_AR'),
    ('B2V_PrefijoVandrelExpo', 'XYZ_AR'),
    ('B2V_PaisesSIM', '1'),
    ('B2V_PaisesDescripcion', '0'),
    ('B2V_ConceptosSIM', '1'),
    ('B2V_ConceptosDescripcion', '0'),
    ('B2V_ConceptosTipoObligacion', '0'),
    ('B2V_IncluirDetalleJuris', '0'),
    ('B2V_IgnorarRelacionConcepto', '1'),
    ('B2V_IgnorarRelacionPais', '0'),
    ('B2V_IgnorarRelacionMoneda', '0'),
    ('B2V_HabilitarExcepcionesRelacionMoneda', '0'),
    ('B2V_PredeterminarHora', ''),
    ('B2V_Incluir900PenCaratula', '0'),
    ('B2V_ConceptosIncluirFlex', '0'),
    ('B2V_FixProcessReferenceCode', '0'),
    ('B2V_ReqDI_Impo', '0'),
    ('B2V_ReqCanalyFechas', '0'),
    ('B2V_PermitirFechasVacias', '1'),
    ('B2V_OmitirCodigoAlternativo', '0'),
    ('B2V_OmitirRelacionDJDI', '0'),
    ('B2V_ComprimirZIP', '1'),
    ('B2V_RegistrarOperacion', '0'),
    ('B2V_ClienteRef', '');

-- The articles that the management product grouped for the pending import and export.
INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES
    ('XYZ_AR_40012', 1, '0000', 25, 12500.00),
    ('XYZ_AR_40012', 2, '0000', 230, 5750.00);

INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, factura_nro,
        descripcion) VALUES
    ('XYZ_AR_40012', '0001', '0000', 'NB-14', NULL, 'PRC-NB14', 25, '1', 'A-0003-00012877', 'Notebook 14"'),
    ('XYZ_AR_40012', '0002', '0000', 'CG-65', NULL, 'PRC-CG65', 230, '2', 'A-0003-00012877', 'Cargador 65 W'),
    ('XYZ_AR_50022', '0001', '0000', 'VT-750', NULL, 'PRC-VT750', 4800, '1', 'E-0005-00000960', 'Vino tinto Malbec 750 ml'),
    ('XYZ_AR_50022', '0002', '0000', 'AO-500', NULL, 'PRC-AO500', 1060, '2', 'E-0005-00000960', 'Aceite de oliva virgen 500 ml');

-- The DI file of the pending import, read under its waybill: the platform's articles.
INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTNRO2, ItemReferenceCode, ARTCAN, ARTDSC, ARTFAC) VALUES
    ('HAWB-40012', 1, 'NB-14', NULL, 'PRC-NB14', 25, 'Notebook 14"', 'A-0003-00012877'),
    ('HAWB-40012', 2, 'CG-65', NULL, 'PRC-CG65', 230, 'Cargador 65 W', 'A-0003-00012877');

-- The customs houses of the demo declarations.
INSERT INTO aduana (Id, Descripcion) VALUES
    ('001', 'BUENOS AIRES'),
    ('033', 'CAMPANA'),
    ('073', 'EZEIZA');
