-- Demo office, management database: the operations received from the platform for the demo
-- declarations, their invoices, articles, DI files and parties, and the outbound settings of an office
-- without a client profile.
INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTPROCESADO, INTALTA, INTTYPE, INTMFB) VALUES
    ('XYZAR40012', 'XYZAR40012', 'HAWB-40012', 'S', date('now', 'localtime', '-3 day'), 'IP', 'DOL'),
    ('XYZAR40013', 'XYZAR40013', 'HAWB-40013', 'S', date('now', 'localtime', '-4 day'), 'IP', 'DOL'),
    ('XYZAR40015', 'XYZAR40015', 'MAWB-40015', 'S', date('now', 'localtime', '-7 day'), 'IP', 'EUR'),
    ('XYZAR40016', 'XYZAR40016', 'HAWB-40016', 'S', date('now', 'localtime', '-5 day'), 'IP', 'DOL'),
    ('XYZAR50021', 'XYZAR50021', 'BL-50021', 'S', date('now', 'localtime', '-6 day'), 'EP', 'DOL'),
    ('XYZAR50022', 'XYZAR50022', 'BL-50022', 'S', date('now', 'localtime', '-2 day'), 'EP', 'DOL'),
    ('XYZAR50023', 'XYZAR50023', 'BL-50023', 'S', date('now', 'localtime', '-1 day'), 'EP', 'DOL'),
    ('XYZAR60031', 'XYZAR60031', 'REQ-60031', 'S', date('now', 'localtime', '-6 day'), 'D', 'DOL'),
    ('XYZAR60032', 'XYZAR60032', 'REQ-60032', 'S', date('now', 'localtime', '-2 day'), 'D', 'DOL'),
    ('XYZAR40019', 'XYZAR40019', 'HAWB-40019', 'S', date('now', 'localtime', '-20 day'), 'IP', 'DOL');

-- The platform's file each operation was read from (registered in the registration database).
UPDATE INTN SET nombreArchivoV2BUtilizado = 'V2B_' || INTNRO || '.xml' WHERE INTNRO LIKE 'XYZAR%';

INSERT INTO FACTURAS (interno, ORDEN, FACTURA) VALUES
    ('XYZAR40012', 1, 'A-0003-00012877'),
    ('XYZAR40013', 1, 'E-0001-00004410'),
    ('XYZAR40013', 2, 'E-0001-00004411'),
    ('XYZAR50021', 1, 'E-0005-00000951'),
    ('XYZAR50022', 1, 'E-0005-00000960'),
    ('XYZAR40015', 1, 'RE-2026-0311'),
    ('XYZAR40016', 1, 'INV-77120'),
    ('XYZAR40019', 1, 'INV-5561');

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

-- The articles that the management product grouped for the imports and exports.
INSERT INTO GroupSubitems (INTERNO, ID, NROSUBITEM, CANTIDAD, FOB) VALUES
    ('XYZAR40012', 1, '0000', 25, 12500.00),
    ('XYZAR40012', 2, '0000', 230, 5750.00),
    ('XYZAR40013', 1, '0000', 60, 5100.00),
    ('XYZAR40013', 2, '0000', 546, 2320.50),
    ('XYZAR40015', 1, '0000', 20, 3110.00),
    ('XYZAR40016', 1, '0000', 190, 950.00),
    ('XYZAR40019', 1, '0001', 2, 1200.00),
    ('XYZAR40019', 1, '0002', 3, 300.00);

INSERT INTO SUBITEMS (interno, NROITEM, NROSUBITEM, idarticulo, codartalternativo, otros, Cantidad, idext, factura_nro,
        descripcion) VALUES
    ('XYZAR40012', '0001', '0000', 'NB-14', NULL, 'PRC-NB14', 25, '1', 'A-0003-00012877', 'Notebook 14"'),
    ('XYZAR40012', '0002', '0000', 'CG-65', NULL, 'PRC-CG65', 230, '2', 'A-0003-00012877', 'Cargador 65 W'),
    ('XYZAR50022', '0001', '0000', 'VT-750', NULL, 'PRC-VT750', 4800, '1', 'E-0005-00000960', 'Vino tinto Malbec 750 ml'),
    ('XYZAR50022', '0002', '0000', 'AO-500', NULL, 'PRC-AO500', 1060, '2', 'E-0005-00000960', 'Aceite de oliva virgen 500 ml'),
    ('XYZAR40013', '0001', '0000', 'RT-AX3', NULL, 'PRC-RTAX3', 60, '1', 'E-0001-00004410', 'Router Wi-Fi 6'),
    ('XYZAR40013', '0002', '0000', 'CB-C6', NULL, 'PRC-CBC6', 546, '2', 'E-0001-00004411', 'Cable de red Cat. 6'),
    ('XYZAR40015', '0001', '0000', 'CU-320', NULL, 'PRC-CU320', 20, '1', 'RE-2026-0311', 'Cuchilla circular 320 mm'),
    ('XYZAR40016', '0001', '0000', 'ET-A5', NULL, 'PRC-ETA5', 190, '1', 'INV-77120', 'Estuche plástico A5'),
    ('XYZAR40019', '0001', '0001', 'CJ-PRO', NULL, 'PRC-CJPRO', 2, '1', 'INV-5561', 'Consola de juegos'),
    ('XYZAR40019', '0001', '0002', 'MD-BK', NULL, 'PRC-MDBK', 2, '2', 'INV-5561', 'Mando inalámbrico negro'),
    ('XYZAR40019', '0001', '0002', 'MD-WH', NULL, 'PRC-MDWH', 1, '3', 'INV-5561', 'Mando inalámbrico blanco'),
    ('XYZAR50021', '0001', '0000', 'MZ-RG', NULL, 'PRC-MZRG', 40000, '1', 'E-0005-00000951', 'Manzana Red Delicious'),
    ('XYZAR50023', '0001', '0000', 'CV-PL', NULL, 'PRC-CVPL', 500, '1', 'E-0005-00000966', 'Cuero vacuno plena flor');

-- The DI files of the imports, read under their waybills: the platform's articles.
INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTNRO2, ItemReferenceCode, ARTCAN, ARTDSC, ARTFAC) VALUES
    ('HAWB-40012', 1, 'NB-14', NULL, 'PRC-NB14', 25, 'Notebook 14"', 'A-0003-00012877'),
    ('HAWB-40012', 2, 'CG-65', NULL, 'PRC-CG65', 230, 'Cargador 65 W', 'A-0003-00012877'),
    ('MAWB-40015', 1, 'CU-320', NULL, 'PRC-CU320', 20, 'Cuchilla circular 320 mm', 'RE-2026-0311'),
    ('HAWB-40016', 1, 'ET-A5', NULL, 'PRC-ETA5', 190, 'Estuche plástico A5', 'INV-77120'),
    ('HAWB-40019', 1, 'CJ-PRO', NULL, 'PRC-CJPRO', 2, 'Consola de juegos', 'INV-5561'),
    ('HAWB-40019', 2, 'MD-BK', NULL, 'PRC-MDBK', 2, 'Mando inalámbrico negro', 'INV-5561'),
    ('HAWB-40019', 3, 'MD-WH', NULL, 'PRC-MDWH', 1, 'Mando inalámbrico blanco', 'INV-5561');

-- The DI of HAWB-40013 names the licence item each article cancels.
INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ARTNRO2, ItemReferenceCode, ARTCAN, ARTDSC, ARTFAC, DECLARACION_CANCELA,
        ITEM_CANCELA, SUBITEM_CANCELA) VALUES
    ('HAWB-40013', 1, 'RT-AX3', NULL, 'PRC-RTAX3', 60, 'Router Wi-Fi 6', 'E-0001-00004410', '26001DJAI000789E', '0001', '0000'),
    ('HAWB-40013', 2, 'CB-C6', NULL, 'PRC-CBC6', 546, 'Cable de red Cat. 6', 'E-0001-00004411', '26001DJAI000789E', '0002', '0000');

-- The articles of import XYZAR40013 under its platform operation, as the outbound program's manual
-- assignment (F8 on its row) reads them, with their positions: the routers on licence item 1, two
-- cables that together make licence item 2, and an adapter that cancels no licence item.
INSERT INTO ART (INTNRO, ARTORD, ARTNRO, ItemReferenceCode, ARTCAN, ARTDSC, ARTFAC, PRCNCM, PRCSUF, DECLARACION_CANCELA,
        ITEM_CANCELA, SUBITEM_CANCELA) VALUES
    ('XYZAR40013', 1, 'RT-AX3', 'PRC-RTAX3', 60, 'Router Wi-Fi 6', 'E-0001-00004410', '8517.62.77.000K', NULL, '26001DJAI000789E', '0001', '0000'),
    ('XYZAR40013', 2, 'CB-C6', 'PRC-CBC6', 500, 'Cable de red Cat. 6', 'E-0001-00004411', '8544.42.00.900J', NULL, '26001DJAI000789E', '0002', '0000'),
    ('XYZAR40013', 3, 'CB-C6B', 'PRC-CBC6B', 46, 'Cable de red Cat. 6 blindado', 'E-0001-00004411', '8544.42.00.900J', 'AA(CAT6)',
        '26001DJAI000789E', '0002', '0000'),
    ('XYZAR40013', 4, 'AD-01', 'PRC-AD01', 5, 'Adaptador de red', 'E-0001-00004410', '8517.62.77.000K', NULL, NULL, NULL, NULL);

-- The customs houses of the demo declarations.
INSERT INTO aduana (Id, Descripcion) VALUES
    ('001', 'BUENOS AIRES'),
    ('033', 'CAMPANA'),
    ('073', 'EZEIZA');

-- The parties of the imports and exports as the platform sent them: the office's client and its
-- supplier or buyer abroad.
INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, EntityName, EntityCountry,
        EntityAddress, EntityCity, EntityState, EntityPostalCode, EntityPhone, ItemArtID, InvoiceNumber) VALUES
    ('XYZAR40012', 1, 'Importer', '30712345678', 'Distribuidora Austral S.A.', 'AR', 'Av. Belgrano 1450', 'CABA', 'CABA', 'C1093', '4382-5500', 0, ''),
    ('XYZAR40012', 2, 'Supplier', 'SZ-0081', 'Shenzhen Bright & Co. Ltd.', 'CN', 'Bao''an District, Bldg 7', 'Shenzhen', 'Guangdong', '518101', '', 0, ''),
    ('XYZAR40013', 1, 'Importer', '30712345678', 'Distribuidora Austral S.A.', 'AR', 'Av. Belgrano 1450', 'CABA', 'CABA', 'C1093', '4382-5500', 0, ''),
    ('XYZAR40013', 2, 'Supplier', 'TW-1204', 'Formosa Networks Corp.', 'TW', 'No. 12, Lane 5, Neihu Rd.', 'Taipei', '', '114', '', 0, ''),
    ('XYZAR40015', 1, 'Importer', '30712345678', 'Distribuidora Austral S.A.', 'AR', 'Av. Belgrano 1450', 'CABA', 'CABA', 'C1093', '4382-5500', 0, ''),
    ('XYZAR40015', 2, 'Supplier', 'DE-3307', 'Schneidwerk Müller GmbH', 'DE', 'Industriestraße 14', 'Solingen', 'NRW', '42699', '', 0, ''),
    ('XYZAR40016', 1, 'Importer', '30712345678', 'Distribuidora Austral S.A.', 'AR', 'Av. Belgrano 1450', 'CABA', 'CABA', 'C1093', '4382-5500', 0, ''),
    ('XYZAR40019', 1, 'Importer', '30712345678', 'Distribuidora Austral S.A.', 'AR', 'Av. Belgrano 1450', 'CABA', 'CABA', 'C1093', '4382-5500', 0, ''),
    ('XYZAR50021', 1, 'Exporter', '30712345678', 'Distribuidora Austral S.A.', 'AR', 'Av. Belgrano 1450', 'CABA', 'CABA', 'C1093', '4382-5500', 0, ''),
    ('XYZAR50021', 2, 'Buyer', 'BR-5520', 'Hortifruti Paulista Ltda.', 'BR', 'Rua Augusta 900', 'São Paulo', 'SP', '01304-001', '', 0, ''),
    ('XYZAR50022', 1, 'Exporter', '30712345678', 'Distribuidora Austral S.A.', 'AR', 'Av. Belgrano 1450', 'CABA', 'CABA', 'C1093', '4382-5500', 0, ''),
    ('XYZAR50022', 2, 'Buyer', 'US-7741', 'Hudson Valley Imports <NY> Inc.', 'US', '210 Main St.', 'Poughkeepsie', 'NY', '12601', '', 0, ''),
    ('XYZAR50023', 1, 'Exporter', '30712345678', 'Distribuidora Austral S.A.', 'AR', 'Av. Belgrano 1450', 'CABA', 'CABA', 'C1093', '4382-5500', 0, '');

-- The additional data of the imports and exports that the procedures of a client of profile RQ give
-- (its documents' flex fields).
INSERT INTO CaratulaDespachoVdl (DESPACHO, PLAZO, DEPALMACENAMIENTO, DOC_TRANSPORTE, IDENT_MANIFESTO, NOMBRE_TRANSPORTE,
        BANDERA, MARCA, IVA_INSCRIPTO, DOCUMENTOS_DESPACHO, PAIS_MEIO_TRANSP, CUIT_AGENTE, ADUANA_SALIDA, BULTOS) VALUES
    ('26001IC04012345A', '0', 'TERMINAL CARGAS', 'HAWB-40012', 'M-40012', 'AEROLINEAS DEL SUR', 'AR', NULL, 'S', NULL, NULL, '20123456789', NULL, 3),
    ('26001IC04012346B', '0', 'TERMINAL CARGAS', 'HAWB-40013', 'M-40013', 'AEROLINEAS DEL SUR', 'AR', NULL, 'S', NULL, NULL, '20123456789', NULL, 4),
    ('26001IC04012351F', '0', 'TERMINAL EZEIZA', 'MAWB-40015', 'M-40015', 'LUFTFRACHT', 'DE', NULL, 'S', NULL, NULL, '20123456789', NULL, 1),
    ('26001IDA4001122G', '90', 'DEPOSITO FISCAL', 'HAWB-40016', 'M-40016', 'AEROLINEAS DEL SUR', 'AR', NULL, 'S', NULL, NULL, '20123456789', NULL, 2),
    ('26001IC04012290L', '0', 'TERMINAL CARGAS', 'HAWB-40019', 'M-40019', 'AEROLINEAS DEL SUR', 'AR', NULL, 'S', NULL, NULL, '20123456789', NULL, 1),
    ('26001EC01003456C', NULL, NULL, 'BL-50021', NULL, 'MSC LUCIA', 'PA', 'SIN MARCA', 'S', 'FACTURA E-0005-00000951', 'PA', '20123456789', '001', 1600),
    ('26001EC01003460D', NULL, NULL, 'BL-50022', NULL, 'MAERSK SEALAND', 'DK', 'SIN MARCA', 'S', 'FACTURA E-0005-00000960', 'DK', '20123456789', '033', 400),
    ('26001EC01003466H', NULL, NULL, 'BL-50023', NULL, 'MSC LUCIA', 'PA', 'SIN MARCA', 'S', 'FACTURA E-0005-00000966', 'PA', '20123456789', '001', 50);

-- The inbound program's side of the office: operations read from the platform's documents and not
-- transferred yet, one already transferred and one whose articles all go under the regime
-- 'Normal - Integral' (the start-up closes both), and a licence request. Each holds what the
-- program's own reading of its document in db/demo/documentos stores (V2B_<operation>.xml, read on
-- the day and by the workstation its stamp names), so a walk through the office meets the data a
-- reading gives, the declared quantity of every article included. XYZ_AR_40032 has one article that
-- the catalogue holds under its cleaned number (HS-250 is the catalogue's HS250) and one that it does
-- not (CU-320 is looked for as CU320), without position. Every article carries its origin as the
-- reading related it (ARTORG and PRCORI).
INSERT INTO INTN (INTNRO, BrokerReferenceCode, WaybillReferenceCode, INTPROCESADO, INTALTA, INTTYPE, INTMFB, INTVFB, INTMFL,
        INTVFL, INTMSG, INTVSG, processInvoice_invoiceType, processInvoice_invoiceExportType, nombreArchivoV2BUtilizado,
        versionV2BLecturaXml, usuarioLecturaXml, fechaLecturaXml, versionV2BTransferidoXml, usuarioTransferidoXml,
        fechaTransferidoXml) VALUES
    ('XYZ_AR_40031', 'XYZ_AR_40031', 'XYZ_AR_40031', 'N', date('now', 'localtime', '-1 day'), 'IP', 'USD', NULL, NULL, NULL, NULL, NULL, 'Comercial', '', 'V2B_XYZ_AR_40031.xml',
        '1.0.0', 'operador', datetime('now', 'localtime', '-1 day'), 'SIN DATOS', NULL, NULL),
    ('XYZ_AR_40032', 'XYZ_AR_40032', 'XYZ_AR_40032', 'N', date('now', 'localtime'), 'IP', 'EUR', NULL, NULL, NULL, NULL, NULL, 'Comercial', '', 'V2B_XYZ_AR_40032.xml',
        '1.0.0', 'operador', datetime('now', 'localtime'), 'SIN DATOS', NULL, NULL),
    ('XYZ_AR_60041', 'XYZ_AR_60041', 'XYZ_AR_60041', 'N', date('now', 'localtime', '-2 day'), 'D', 'USD', 3250, 'USD', 180, 'USD',
        16.25, NULL, NULL, 'V2B_XYZ_AR_60041.xml', '1.0.0', 'operador', datetime('now', 'localtime', '-2 day'), 'SIN DATOS', NULL, NULL),
    ('XYZ_AR_40033', 'XYZ_AR_40033', 'XYZ_AR_40033', 'N', date('now', 'localtime', '-3 day'), 'IP', 'USD', NULL, NULL, NULL, NULL, NULL, 'Comercial', '', 'V2B_XYZ_AR_40033.xml',
        '1.0.0', 'operador', datetime('now', 'localtime', '-3 day'), 'SIN DATOS', 'operador', datetime('now', 'localtime', '-2 day')),
    ('XYZ_AR_40034', 'XYZ_AR_40034', 'XYZ_AR_40034', 'N', date('now', 'localtime', '-4 day'), 'IP', 'USD', NULL, NULL, NULL, NULL, NULL, 'Comercial', '', 'V2B_XYZ_AR_40034.xml',
        '1.0.0', 'operador', datetime('now', 'localtime', '-4 day'), 'SIN DATOS', NULL, NULL);

INSERT INTO ART (INTNRO, ARTFAC, invoiceReferenceCode, FACCDV, FACMON, ARTORD, ARTNRO, ARTDSC, PRCNCM, ARTCAN, PRCCAN, ARTUNI,
        ARTTOT, ARTKGU, ARTTKG, ARTBKG, ItemReferenceCode, SUF_VIN, PRCDUN, ARTORG, PRCORI, ARTPRC, sufMarca, sufModelo, sufAnio,
        vdl_orderItemOrderNumber, vdl_orderItemItemNumber, ARTINSACONS, ARTINSTEMP, DECLARACION_CANCELA, ITEM_CANCELA,
        SUBITEM_CANCELA, invoiceItemRegime, invoiceItemAdmDeclNumber, invoiceItemAdmProcessRefCode, invoiceItemAdmDeclItemNumber,
        invoiceItemAdmDeclItemProdNumb) VALUES
    ('XYZ_AR_40031', 'A-0003-00013001', 'REF-13001', 'FOB', 'USD', 1, 'NB-14', 'Notebook 14"', '', 10, 10, 480, 4800, 1.6, 16, 21, '1',
        '', '07', '203', '203', '', '', '', '', '', 0, 0, 0, '', '', '', 'Normal - Integral', '', '', '', ''),
    ('XYZ_AR_40031', 'A-0003-00013001', 'REF-13001', 'FOB', 'USD', 2, 'TR-01', 'Tramo de cable', '', 5, 5, 12, 60, 0.8, 4, 4.5, '2',
        '', '07', '203', '203', '', '', '', '', '', 0, 0, 0, '', '', '', 'Temporal', '', '', '', ''),
    ('XYZ_AR_40032', 'RE-2026-0402', 'REF-0402', 'FOB', 'EUR', 1, 'CU-320', 'Cuchilla circular 320 mm', '', 8, 8, 155.5, 1244, 1.2, 9.6, 11, '1',
        '', '07', '438', '438', '', '', '', '', '', 0, 0, 0, '', '', '', 'PYA DEFINITIVA-EXTRAZONA', '', '', '', ''),
    ('XYZ_AR_40032', 'RE-2026-0402', 'REF-0402', 'FOB', 'EUR', 2, 'HS-250', 'Hoja de sierra circular 250 mm', '8208.90.00.100P', 4, 4, 98, 392, 0.7, 2.8, 3.4, '2',
        '', '07', '438', '438', '', '', '', '', '', 0, 0, 0, '', '', '', 'PYA DEFINITIVA-EXTRAZONA', '', '', '', ''),
    ('XYZ_AR_40033', 'INV-77150', 'REF-77150', 'FOB', 'USD', 1, 'ET-A5', 'Estuche plástico A5', '', 40, 40, 5, 200, 0.1, 4, 5, '1',
        '', '07', '218', '218', '', '', '', '', '', 0, 0, 0, '', '', '', 'Temporal', '', '', '', ''),
    ('XYZ_AR_40034', 'INV-77190', 'REF-77190', 'FOB', 'USD', 1, 'ET-A5', 'Estuche plástico A5', '', 300, 300, 5, 1500, 0.1, 30, 33, '1',
        '', '07', '218', '218', '', '', '', '', '', 0, 0, 0, '', '', '', 'Normal - Integral', '', '', '', ''),
    ('XYZ_AR_40034', 'INV-77190', 'REF-77190', 'FOB', 'USD', 2, 'ET-A4', 'Estuche plástico A4', '', 120, 120, 6.5, 780, 0.15, 18, 20, '2',
        '', '07', '218', '218', '', '', '', '', '', 0, 0, 0, '', '', '', 'Normal - Integral', '', '', '', '');

INSERT INTO ART (INTNRO, ARTFAC, FACMON, ARTORD, ARTNRO, ARTNRO2, ARTDSC, PRCNCM, ARTCAN, PRCCAN, ARTUNI, ARTTOT, ARTTKG,
        ItemReferenceCode, PRCDUN, ARTORG, PRCORI, ARTPRC, FECHA_ARRIBO, FECHA_EMBARQUE, vdl_orderItemOrderNumber,
        vdl_orderItemItemNumber) VALUES
    ('XYZ_AR_60041', 'XYZ_AR_60041', 'USD', 1, 'ET-A4', '', 'Estuche plástico A4', '4202.92.00.900D', 500, 500, 6.5, 3250, 75, '1',
        '07', '218', '218', '218', '2027-01-20', '2026-12-28', 'OC-60041', 1);

INSERT INTO RequestEntityVdl (IntNro, RequestEntityID, EntityType, EntityReferenceCode, EntityName, EntityCountry,
        EntityAddress, EntityCity, EntityState, EntityPostalCode, EntityPhone, ItemArtID, InvoiceNumber) VALUES
    ('XYZ_AR_40031', 0, 'SELLER', 'BR-3310', 'Eletrônica Paulista Ltda.', 'BR', 'Av. Paulista 1200', 'São Paulo', 'SP', '01310-100', '', '0', 'A-0003-00013001'),
    ('XYZ_AR_40032', 0, 'SELLER', 'DE-3307', 'Schneidwerk Müller GmbH', 'DE', 'Industriestraße 14', 'Solingen', 'NRW', '42699', '', '0', 'RE-2026-0402'),
    ('XYZ_AR_60041', 0, 'IMPORTER', '30712345678', 'Distribuidora Austral S.A.', 'AR', 'Av. Belgrano 1450', 'CABA', 'CABA', 'C1093',
        '4382-5500', '0', ''),
    ('XYZ_AR_40033', 0, 'SELLER', 'SZ-0081', 'Shenzhen Bright & Co. Ltd.', 'CN', 'Bao''an District, Bldg 7', 'Shenzhen', 'Guangdong', '518101', '', '0', 'INV-77150'),
    ('XYZ_AR_40034', 0, 'SELLER', 'SZ-0081', 'Shenzhen Bright & Co. Ltd.', 'CN', 'Bao''an District, Bldg 7', 'Shenzhen', 'Guangdong', '518101', '', '0', 'INV-77190');

INSERT INTO flexsV2B (interno, nombre, valor, ItemArtID, factura, destinoPasamanoOtro) VALUES
    ('XYZ_AR_40032', 'Certificado_origen', 'NO', 1, 'RE-2026-0402', 'O'),
    ('XYZ_AR_40032', 'Certificado_origen', 'NO', 2, 'RE-2026-0402', 'O');

INSERT INTO FACTURAS (interno, ORDEN, FACTURA) VALUES
    ('XYZ_AR_40031', 1, 'A-0003-00013001'),
    ('XYZ_AR_40032', 1, 'RE-2026-0402'),
    ('XYZ_AR_40033', 1, 'INV-77150'),
    ('XYZ_AR_40034', 1, 'INV-77190');

-- The inbound settings: no picker of registered files at start-up; the documents' countries are
-- related through the office's own country relations (ORG, which the settings window lists), so a
-- country without one opens its relation dialog. The other switch that the inbound start-up inserts
-- with its default is left for its first start.
INSERT INTO TABLASISTEMA (Propiedad, Valor) VALUES
    ('PANTALLAELECCIONKD', '0'),
    ('UsarRelacionPaises', '0');

-- The customs code lists and the client codes already related to them.
INSERT INTO PAIS (id, descripcion) VALUES
    ('200', 'ARGENTINA'), ('203', 'BRASIL'), ('212', 'ESTADOS UNIDOS'), ('218', 'CHINA'), ('438', 'ALEMANIA');
INSERT INTO UNIDADES (id, descripcion) VALUES
    ('01', 'KILOGRAMO NETO'), ('07', 'UNIDAD'), ('05', 'LITRO'), ('06', 'METRO');
INSERT INTO divisas (id, descripcion) VALUES
    ('DOL', 'DOLAR ESTADOUNIDENSE'), ('060', 'EURO'), ('012', 'REAL');
INSERT INTO ORG (PAI, ORI) VALUES
    ('BR', '203'), ('US', '212'), ('CN', '218'), ('DE', '438');
INSERT INTO UNIDADREL (UNIDAD, UNIDADMARIA) VALUES
    ('KGM', '01'), ('NAR', '07'), ('LTR', '05');
INSERT INTO RelacionDivisaVdl (vdl, maria) VALUES
    ('USD', 'DOL'), ('EUR', '060');

-- The article catalogues the operator can work with.
INSERT INTO catalogo (idcatalogo, descripcion) VALUES
    ('AUSTRAL', 'Distribuidora Austral S.A.');
