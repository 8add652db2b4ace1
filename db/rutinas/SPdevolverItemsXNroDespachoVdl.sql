-- parametros: despacho, item, subitem
-- Client RQ's data of an item of a declaration (empty subitem) or of one of its subitems: the item and
-- subitem numbers compare as numbers, so "0001" and "1" name the same one.
SELECT ESTADO_MERC, ACUERDO, PAIS_ORIGEN, CANTIDAD_ESPECIFICA, UN_ESPECIFICA, PAIS_PROD_DST, VENTAJA,
       INFORMACION_COMPLEMENTARIA, VALOR_FOB_USD, CANT_ESTADISTICA, UN_ESTADISTICA, INSIMPTEMP, INSIMPCONS,
       A_DEDUCIR, A_INCLUIR, COEFICIENTE_EXP, CALIDAD, PAGO_CANONES, VALOR_ADUANA, SUFIJOSRQ
FROM ItemsDespachoVdl
WHERE DESPACHO = :despacho
  AND NRO_ITEM = CAST(:item AS INTEGER)
  AND CASE WHEN COALESCE(:subitem, '') = '' THEN COALESCE(NRO_SUBITEM, '') = ''
           ELSE COALESCE(NRO_SUBITEM, '') <> '' AND CAST(NRO_SUBITEM AS INTEGER) = CAST(:subitem AS INTEGER) END
ORDER BY rowid
