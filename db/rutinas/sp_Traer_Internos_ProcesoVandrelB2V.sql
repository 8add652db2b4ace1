-- parametros: desde, hasta, orden, direccion, otros, impo, expo, convandrel, ocultarprocesados, ocultarenviados, ocultarok, filtrocuits, tipobusqueda, valor
-- The outbound program's list of declarations: one row per declaration of the declaration database
-- (the HISTORIAL entity's, attached under the name the configuration gives it), with the broker's
-- operation that it belongs to. Ten columns, read by position: declaration, type letter, official date, sub-regime, management operation, platform
-- operation, generated file, processed, sent, status.
--
-- The date range covers whole days of the official date. The type boxes (others, imports, exports)
-- narrow the list to the ticked types; with none ticked every type is listed. "convandrel" keeps only
-- declarations whose operation came from the platform (an INTN row). The hide boxes drop processed,
-- sent and "OK" declarations; "filtrocuits" keeps the CUITs of B2V_CuitsFiltro. A direct search (kind
-- 1 declaration, 2 operation, 3 invoice, 4 transport document, with a search text) ignores the date
-- range and every filter, and matches the text anywhere in the value, taken literally.
-- Sort: 0 official date, 1 management operation; direction 0 ascending, 1 descending.
SELECT D.DESPACHO,
       D.TIPO_IMPO_EXPO,
       strftime('%d/%m/%Y', D.FECHA_OFICIALIZACION) AS FECHA_OFICIALIZACION,
       D.DESTINACION,
       D.IDENTIFICADOR_PROPIO,
       I.INTNRO AS INTERNO_VANDREL,
       D.Xml_B2VFile,
       strftime('%d/%m/%Y', D.Xml_Procesado) AS Xml_Procesado,
       strftime('%d/%m/%Y', D.Xml_Enviado) AS Xml_Enviado,
       D.Xml_Status
FROM {HISTORIAL}.CARATULA_CARATULA D
LEFT JOIN INTN I
       ON I.INTNRO = CASE WHEN instr(D.IDENTIFICADOR_PROPIO, '#') > 1
                          THEN substr(D.IDENTIFICADOR_PROPIO, 1, instr(D.IDENTIFICADOR_PROPIO, '#') - 1)
                          ELSE D.IDENTIFICADOR_PROPIO END
WHERE CASE
    WHEN :tipobusqueda BETWEEN 1 AND 4 AND trim(COALESCE(:valor, '')) <> '' THEN
        CASE CAST(:tipobusqueda AS INTEGER)
            WHEN 1 THEN D.DESPACHO LIKE '%' || replace(replace(replace(trim(:valor), '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
            WHEN 2 THEN D.IDENTIFICADOR_PROPIO LIKE '%' || replace(replace(replace(trim(:valor), '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
                     OR I.INTNRO LIKE '%' || replace(replace(replace(trim(:valor), '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
            WHEN 3 THEN EXISTS (SELECT 1 FROM FACTURAS F
                                WHERE F.interno = I.INTNRO
                                  AND F.FACTURA LIKE '%' || replace(replace(replace(trim(:valor), '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\')
            ELSE I.WaybillReferenceCode LIKE '%' || replace(replace(replace(trim(:valor), '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
        END
    ELSE
        date(D.FECHA_OFICIALIZACION) BETWEEN :desde AND :hasta
        AND (   (:otros = 0 AND :impo = 0 AND :expo = 0)
             OR (:impo = 1 AND D.TIPO_IMPO_EXPO = 'I')
             OR (:expo = 1 AND D.TIPO_IMPO_EXPO = 'E')
             OR (:otros = 1 AND COALESCE(D.TIPO_IMPO_EXPO, '') NOT IN ('I', 'E')))
        AND (:convandrel = 0 OR I.INTNRO IS NOT NULL)
        AND (:ocultarprocesados = 0 OR D.Xml_Procesado IS NULL OR D.Xml_Procesado = '')
        AND (:ocultarenviados = 0 OR D.Xml_Enviado IS NULL OR D.Xml_Enviado = '')
        AND (:ocultarok = 0 OR COALESCE(D.Xml_Status, '') <> 'OK')
        AND (:filtrocuits = 0 OR D.CUIT IN (SELECT CUIT FROM B2V_CuitsFiltro))
END
ORDER BY CASE WHEN :orden = 0 AND :direccion = 0 THEN D.FECHA_OFICIALIZACION END ASC,
         CASE WHEN :orden = 0 AND :direccion <> 0 THEN D.FECHA_OFICIALIZACION END DESC,
         CASE WHEN :orden <> 0 AND :direccion = 0 THEN D.IDENTIFICADOR_PROPIO END ASC,
         CASE WHEN :orden <> 0 AND :direccion <> 0 THEN D.IDENTIFICADOR_PROPIO END DESC,
         D.DESPACHO
