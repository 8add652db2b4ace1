-- Demo office, registration database: the platform's files from which the outbound operations were
-- made, registered when they arrived and transferred since (state 3). A client of profile KD records
-- on each what the outbound program generates and sends for its operation.
INSERT INTO Archivos (Nombre, NombreArchivoMovido, EstadoID, Sucursal, ReferenceCode, BrokerReference,
        FechaUltimaEscritura) VALUES
    ('V2B_XYZAR40012.xml', '', 3, 1, 'HAWB-40012', 'XYZAR40012', datetime('now', 'localtime', '-3 day')),
    ('V2B_XYZAR40013.xml', '', 3, 1, 'HAWB-40013', 'XYZAR40013', datetime('now', 'localtime', '-4 day')),
    ('V2B_XYZAR40015.xml', '', 3, 1, 'MAWB-40015', 'XYZAR40015', datetime('now', 'localtime', '-7 day')),
    ('V2B_XYZAR40016.xml', '', 3, 1, 'HAWB-40016', 'XYZAR40016', datetime('now', 'localtime', '-5 day')),
    ('V2B_XYZAR40019.xml', '', 3, 1, 'HAWB-40019', 'XYZAR40019', datetime('now', 'localtime', '-20 day')),
    ('V2B_XYZAR50021.xml', '', 3, 1, 'BL-50021', 'XYZAR50021', datetime('now', 'localtime', '-6 day')),
    ('V2B_XYZAR50022.xml', '', 3, 1, 'BL-50022', 'XYZAR50022', datetime('now', 'localtime', '-2 day')),
    ('V2B_XYZAR50023.xml', '', 3, 1, 'BL-50023', 'XYZAR50023', datetime('now', 'localtime', '-1 day')),
    ('V2B_XYZAR60031.xml', '', 3, 1, 'REQ-60031', 'XYZAR60031', datetime('now', 'localtime', '-6 day')),
    ('V2B_XYZAR60032.xml', '', 3, 1, 'REQ-60032', 'XYZAR60032', datetime('now', 'localtime', '-2 day'));
