"""The statements the tests recorded, and which of them are the programs' own.

The tests record every statement run through the data-access component, with the backend that ran it
(VANDREL_SENTENCIAS, see tests/support/registro_sentencias.h), one line per statement: the module and
code address of its caller, the entity, the backend, the test and the text. The T-SQL check
(sentencias_tsql.py) and the ODBC count (sentencias_odbc.py) read them here, and count the same
statements as the programs' own.
"""
import collections
import concurrent.futures
import glob
import os
import re
import subprocess


def desescapar(t):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}[m.group(1)], t)


def leer_registros(carpeta):
    """(module, offset, entity, backend, test, text) of every recorded line; the backend in capitals."""
    filas = []
    for p in sorted(glob.glob(os.path.join(carpeta, "*.tsv"))):
        with open(p, encoding="utf-8") as f:
            for linea in f:
                linea = linea.rstrip("\n")
                if linea:
                    modulo, desplazamiento, entidad, motor, prueba, texto = linea.split("\t", 5)
                    filas.append((modulo, desplazamiento, entidad, motor.upper(), prueba, desescapar(texto)))
    return filas


def trabajos():
    """The parallel jobs: JOBS, or the processors this process may run on."""
    if os.environ.get("JOBS", "").isdigit() and int(os.environ["JOBS"]) > 0:
        return int(os.environ["JOBS"])
    return len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else (os.cpu_count() or 1)


def resolver_llamadores(filas):
    """module, offset -> (function, file:line), via addr2line, in one call per module (several at a time)."""
    por_modulo = collections.defaultdict(set)
    for modulo, desplazamiento, *_ in filas:
        por_modulo[modulo].add(desplazamiento)

    def resolver(modulo):
        lista = sorted(por_modulo[modulo])
        return lista, subprocess.run(["addr2line", "-f", "-C", "-e", modulo, *lista], capture_output=True, text=True,
                                     check=False).stdout.splitlines()

    resueltos = {}
    with concurrent.futures.ThreadPoolExecutor(trabajos()) as grupo:
        respuestas = list(zip(por_modulo, grupo.map(resolver, list(por_modulo))))
    for modulo, (lista, salida) in respuestas:
        for i, d in enumerate(lista):
            funcion = salida[2 * i] if 2 * i < len(salida) else "?"
            lugar = salida[2 * i + 1] if 2 * i + 1 < len(salida) else "?"
            resueltos[(modulo, d)] = (funcion, re.sub(r" \(discriminator \d+\)$", "", lugar))
    return resueltos


def lotes_de_los_scripts(raiz):
    """The batches of the update scripts kept in the source tree (outside tests/), each as its text
    without the blanks around it: the scripts split at their GO lines, as the updater splits them."""
    lotes = set()
    for p in glob.glob(os.path.join(raiz, "**", "Ver_*.sql"), recursive=True):
        if os.path.relpath(p, raiz).startswith("tests" + os.sep):
            continue
        with open(p, encoding="utf-8", errors="replace") as f:
            texto = f.read()
        for lote in re.split(r"^[ \t]*GO[ \t]*\r?$", texto, flags=re.M | re.I):
            if lote.strip():
                lotes.add(lote.strip())
    return lotes


def llama_a_ejecutar_lote(archivo, linea, cache={}):
    """Whether the caller's source line is a call of ejecutarLote: what it sends is a script's batch."""
    if archivo not in cache:
        try:
            with open(archivo, encoding="utf-8", errors="replace") as f:
                cache[archivo] = f.read().splitlines()
        except OSError:
            cache[archivo] = []
    lineas = cache[archivo]
    return linea.isdigit() and 0 < int(linea) <= len(lineas) and "ejecutarLote(" in lineas[int(linea) - 1]


def sentencias_propias(filas, llamadores, raiz):
    """The statements of the programs' own code: text -> {"llamador": a caller, "prueba": a test that ran
    it, "motores": the backends that ran it}. Those the tests, or the schema and demo scripts of db/,
    sent are left out; so is a batch of an update script that a test wrote (the updater sends what a
    script holds, and a test's script may be wrong on purpose): a batch counts when it is one of the
    update scripts kept in the source tree."""
    propias = {}
    lotes_propios = None
    for modulo, desplazamiento, _entidad, motor, prueba, texto in filas:
        funcion, lugar = llamadores[(modulo, desplazamiento)]
        archivo = os.path.abspath(lugar.rsplit(":", 1)[0]) if ":" in lugar else ""
        if not archivo.startswith(raiz + os.sep):
            continue
        relativo = os.path.relpath(archivo, raiz)
        if relativo.startswith(("tests" + os.sep, "db" + os.sep)):
            continue
        linea = lugar.rsplit(":", 1)[1]
        if llama_a_ejecutar_lote(archivo, linea):
            if lotes_propios is None:
                lotes_propios = lotes_de_los_scripts(raiz)
            if texto.strip() not in lotes_propios:
                continue
        llamador = "%s (%s:%s)" % (funcion, relativo, linea)
        s = propias.setdefault(texto, {"llamador": llamador, "prueba": prueba, "motores": set()})
        s["motores"].add(motor)
    return propias
