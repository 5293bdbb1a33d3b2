<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Escreve um e-mail para este endereço</source>
        <translation>Writes an e-mail to this address</translation>
    </message>
    <message>
        <source>Abre esta página no navegador</source>
        <translation>Opens this page in the browser</translation>
    </message>
    <message>
        <source>Ícone do programa</source>
        <translation>Program icon</translation>
    </message>
    <message>
        <source>Software criado e escrito por:</source>
        <translation>Software made and written by:</translation>
    </message>
    <message>
        <source>|--- Edição 2003 ---|</source>
        <translation>|--- Edition 2003 ---|</translation>
    </message>
    <message>
        <source>Contato:</source>
        <translation>Contact:</translation>
    </message>
    <message>
        <source>Este programa é gratuíto. 
 

Gostaria de te convidar a visitar meu site:</source>
        <translation>This program is free. 
 

I would like to invite you to visit my site:</translation>
    </message>
    <message>
        <source>Lá há outros softwares de minha autoria e muito mais =)</source>
        <translation>There you find other software of mine and much more =)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Fecha esta janela</source>
        <translation>Closes this window</translation>
    </message>
</context>
<context>
    <name>BatchMessages</name>
    <message>
        <source>Não há espaço numérico no código para a conversão.
Aumente o número de casas do contador para que eu possa renomear os arquivos.</source>
        <translation>There is no numeric room in the code for the conversion.
Increase the number of digits of the counter so that I can rename the files.</translation>
    </message>
    <message>
        <source>Erro nos códigos dos arquivos.
Escolha nova faixa para renomeação.</source>
        <translation>Error in the codes of the files.
Choose a new range for the renaming.</translation>
    </message>
    <message>
        <source>Não foi possível preparar o desfazer: %1. Continuar mesmo assim?</source>
        <translation>The undo could not be prepared: %1. Continue anyway?</translation>
    </message>
    <message>
        <source>Desfazer o último lote nesta pasta? %1 cópias são apagadas.</source>
        <translation>Undo the last batch in this folder? %1 copies are deleted.</translation>
    </message>
    <message>
        <source>Desfazer o último lote nesta pasta? %1 arquivos voltam ao nome antigo.</source>
        <translation>Undo the last batch in this folder? %1 files get their old names back.</translation>
    </message>
    <message>
        <source>Não há lote para desfazer nesta pasta.</source>
        <translation>There is no batch to undo in this folder.</translation>
    </message>
    <message>
        <source>Copiando arquivos…</source>
        <translation>Copying files…</translation>
    </message>
    <message>
        <source>Renomeando arquivos…</source>
        <translation>Renaming files…</translation>
    </message>
    <message>
        <source>Desfazendo o último lote…</source>
        <translation>Undoing the last batch…</translation>
    </message>
    <message>
        <source>Lendo as datas das fotos…</source>
        <translation>Reading the dates of the photos…</translation>
    </message>
    <message>
        <source>Lendo os dados dos arquivos…</source>
        <translation>Reading the facts of the files…</translation>
    </message>
    <message>
        <source>%1 arquivo que combina com o padrão ficou de fora da lista: ela guarda no máximo %2.</source>
        <translation>%1 file that matches the pattern was left out of the list: it holds at most %2.</translation>
    </message>
    <message>
        <source>%1 arquivos que combinam com o padrão ficaram de fora da lista: ela guarda no máximo %2.</source>
        <translation>%1 files that match the pattern were left out of the list: it holds at most %2.</translation>
    </message>
    <message>
        <source>Um lote ainda está em andamento nesta pasta. Nada foi desfeito; tente de novo quando ele terminar.</source>
        <translation>A batch is still running in this folder. Nothing was undone; try again when it ends.</translation>
    </message>
    <message>
        <source>Um registro do desfazer desta pasta não pode ser usado e foi guardado à parte, como %1.</source>
        <translation>An undo record of this folder cannot be used and was put aside, as %1.</translation>
    </message>
    <message>
        <source>Nada foi desfeito: a pasta dos registros do desfazer (%1) pertence a outro usuário, ou outros podem gravar nela.</source>
        <translation>Nothing was undone: the folder of the undo records (%1) belongs to another user, or others may write into it.</translation>
    </message>
</context>
<context>
    <name>BatchProgress</name>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1 números ocupados pulados</source>
        <translation>%1 taken numbers skipped</translation>
    </message>
    <message>
        <source>Cancelando…</source>
        <translation>Cancelling…</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Use &apos;tavrel-cli --help&apos; para ver as opções.</source>
        <translation>Use &apos;tavrel-cli --help&apos; to see the options.</translation>
    </message>
    <message>
        <source>Opção desconhecida: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>A opção %1 pede um valor.</source>
        <translation>The option %1 needs a value.</translation>
    </message>
    <message>
        <source>O padrão tem no máximo %1 caracteres.</source>
        <translation>The pattern has at most %1 characters.</translation>
    </message>
    <message>
        <source>O padrão não pode conter &quot;/&quot;.</source>
        <translation>The pattern cannot hold &quot;/&quot;.</translation>
    </message>
    <message>
        <source>O código inicial tem no máximo %1 caracteres.</source>
        <translation>The initial code has at most %1 characters.</translation>
    </message>
    <message>
        <source>O início tem no máximo %1 caracteres.</source>
        <translation>The start has at most %1 characters.</translation>
    </message>
    <message>
        <source>O início aceita só algarismos: %1</source>
        <translation>The start takes digits only: %1</translation>
    </message>
    <message>
        <source>A extensão tem no máximo %1 caracteres.</source>
        <translation>The extension has at most %1 characters.</translation>
    </message>
    <message>
        <source>Ordem desconhecida: %1 (aceitas: %2).</source>
        <translation>Unknown order: %1 (accepted: %2).</translation>
    </message>
    <message>
        <source>Uso: tavrel-cli [OPÇÕES] PASTA
Renomeia, num lote, os arquivos da PASTA que combinam com o padrão: cada um
recebe código + número + extensão, na ordem da lista. Nenhum arquivo é
sobrescrito.
</source>
        <translation>Usage: tavrel-cli [OPTIONS] FOLDER
Renames, in one batch, the files of FOLDER that match the pattern: each one
gets code + number + extension, in the list&apos;s order. No file is ever
overwritten.
</translation>
    </message>
    <message>
        <source>Saída: 0 tudo feito; 1 alguns arquivos falharam; 2 opção errada, pasta
ilegível, desfazer recusado ou impossível; 3 lote recusado antes de tocar
em qualquer arquivo, ou parado no fim da numeração; 130/143 interrompido
(SIGINT/SIGTERM).
</source>
        <translation>Exit status: 0 all done; 1 some files failed; 2 a wrong option, an unreadable
folder, an undo refused or impossible; 3 the batch refused before touching any
file, or stopped at the end of the numbering; 130/143 interrupted
(SIGINT/SIGTERM).
</translation>
    </message>
    <message>
        <source>A opção %1 não leva valor.</source>
        <translation>The option %1 takes no value.</translation>
    </message>
    <message>
        <source>Falta a PASTA.</source>
        <translation>FOLDER is missing.</translation>
    </message>
    <message>
        <source>Só uma PASTA pode ser dada.</source>
        <translation>Only one FOLDER can be given.</translation>
    </message>
    <message>
        <source>--undo e --dry-run não combinam.</source>
        <translation>--undo and --dry-run do not go together.</translation>
    </message>
    <message>
        <source>Falta o padrão (-p): sem ele nenhum arquivo é escolhido.</source>
        <translation>The pattern (-p) is missing: without it no file is chosen.</translation>
    </message>
    <message>
        <source>O padrão está vazio.</source>
        <translation>The pattern is empty.</translation>
    </message>
    <message>
        <source>Não é possível abrir a pasta &apos;%1&apos;: %2</source>
        <translation>Cannot open folder &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Não foi possível preparar o desfazer: %1. Nenhum arquivo foi tocado; --no-undo faz o lote mesmo assim.</source>
        <translation>The undo could not be prepared: %1. No file was touched; --no-undo makes the batch anyway.</translation>
    </message>
    <message>
        <source>[s/N]</source>
        <translation>[y/N]</translation>
    </message>
    <message>
        <source>s,sim</source>
        <comment>the answers that mean yes, comma-separated</comment>
        <translation>y,yes</translation>
    </message>
    <message>
        <source>Sem terminal para perguntar: --yes responde sim.</source>
        <translation>No terminal to ask on: --yes answers yes.</translation>
    </message>
    <message>
        <source>Nada foi desfeito.</source>
        <translation>Nothing was undone.</translation>
    </message>
    <message>
        <source>Não é possível ler a pasta &apos;%1&apos;: %2</source>
        <translation>Cannot read folder &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>(%1 de %2)</source>
        <translation>(%1 of %2)</translation>
    </message>
    <message>
        <source>faltam %1</source>
        <comment>the time left</comment>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>cópia apagada</source>
        <translation>copy removed</translation>
    </message>
    <message>
        <source>voltou ao nome antigo</source>
        <translation>back to its old name</translation>
    </message>
    <message>
        <source>O código inicial não pode conter &quot;/&quot;: os nomes novos sairiam da pasta.</source>
        <translation>The initial code cannot contain &quot;/&quot;: the new names would leave the folder.</translation>
    </message>
    <message>
        <source>Nenhum arquivo combina com o padrão &apos;%1&apos;.</source>
        <translation>No file matches the pattern &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Parado por %1: %2 de %3 arquivos copiados; --undo apaga as cópias.</source>
        <translation>Stopped by %1: %2 of %3 files copied; --undo removes the copies.</translation>
    </message>
    <message>
        <source>Parado por %1: %2 de %3 arquivos renomeados; --undo os desfaz.</source>
        <translation>Stopped by %1: %2 of %3 files renamed; --undo takes them back.</translation>
    </message>
    <message>
        <source>Parado por %1: %2 de %3 cópias apagadas; --undo outra vez apaga as outras.</source>
        <translation>Stopped by %1: %2 of %3 copies removed; --undo again removes the others.</translation>
    </message>
    <message>
        <source>Parado por %1: %2 de %3 arquivos voltaram ao nome antigo; --undo outra vez desfaz os outros.</source>
        <translation>Stopped by %1: %2 of %3 files back to their old names; --undo again takes back the others.</translation>
    </message>
    <message>
        <source>Parado por %1 antes do primeiro arquivo: nada foi feito.</source>
        <translation>Stopped by %1 before the first file: nothing was done.</translation>
    </message>
    <message>
        <source>--continue e -s não combinam.</source>
        <translation>--continue and -s do not go together.</translation>
    </message>
    <message>
        <source>--companions não combina com -e: os arquivos de um grupo só têm nomes diferentes com as suas próprias terminações.</source>
        <translation>--companions does not go with -e: the files of a group only get different names with their own endings.</translation>
    </message>
    <message>
        <source>--complete aceita options, orders ou presets, não %1.</source>
        <translation>--complete takes options, orders or presets, not %1.</translation>
    </message>
    <message>
        <source>Opções:
  -p, --pattern PADRÃO    padrões separados por ponto e vírgula: &apos;*.jpg;*.png&apos;
                          (até 40 caracteres; obrigatório para um lote)
  -c, --code CÓDIGO       código inicial (padrão: MPQ; até 30 caracteres, sem
                          &quot;/&quot;)
  -s, --start INÍCIO      primeiro número, só algarismos, até 5; os zeros à
                          esquerda dão as casas (padrão: 000)
  -e, --extension EXT     uma extensão para todos (até 5 caracteres; padrão:
                          cada arquivo mantém a sua)
      --copy              copia cada arquivo para o nome novo e o deixa como
                          estava (padrão: renomeia)
      --companions        os arquivos companheiros recebem o mesmo número
                          (IMG_1.CR2, IMG_1.JPG, IMG_1.xmp, IMG_1.CR2.xmp;
                          clip.mp4, clip.pt-BR.srt); não combina com -e
      --continue          continua a numeração da PASTA: começa depois do
                          maior nome feito do código e de algarismos (em
                          lugar de -s)
      --order ORDEM       a ordem da lista (padrão: %2):
                          %1
      --reverse           a lista em ordem inversa (padrão: não)
      --files-from LISTA  numera só os arquivos da LISTA, na ordem dela, um
                          nome por linha (- lê a entrada padrão); não
                          combina com --order nem com --reverse
  -0, --null              os nomes da LISTA terminam em NUL, não no fim da
                          linha
  -n, --dry-run           mostra o que o lote faria, sem tocar em nada
      --undo              desfaz o último lote feito na PASTA
  -y, --yes               responde sim à pergunta do --undo, e deixa o lote
                          renomear arquivos ocultos ou os de uma pasta do
                          sistema ou da própria pasta pessoal
      --no-undo           faz o lote mesmo sem poder preparar o desfazer
      --json              escreve o plano ou o relatório em JSON
  -q, --quiet             não lista os arquivos nem mostra o progresso
      --preset NOME       toma os valores da predefinição NOME; as outras
                          opções valem por cima deles
      --save-preset NOME  salva os valores das outras opções (e o padrão
                          das que faltam) como a predefinição NOME, sem
                          renomear nada
      --list-presets      lista as predefinições (com --json, os valores)
      --delete-preset NOME
                          exclui a predefinição NOME
  -h, --help              mostra esta ajuda
  -v, --version           mostra a versão
</source>
        <translation>Options:
  -p, --pattern PATTERN   patterns separated by semicolons: &apos;*.jpg;*.png&apos;
                          (up to 40 characters; required for a batch)
  -c, --code CODE         initial code (default: MPQ; up to 30 characters, no
                          &quot;/&quot;)
  -s, --start START       first number, digits only, up to 5; the leading
                          zeros set the width (default: 000)
  -e, --extension EXT     one extension for all (up to 5 characters; default:
                          each file keeps its own)
      --copy              copies each file to the new name and leaves it as
                          it was (default: renames)
      --companions        companion files get the same number (IMG_1.CR2,
                          IMG_1.JPG, IMG_1.xmp, IMG_1.CR2.xmp; clip.mp4,
                          clip.pt-BR.srt); does not go with -e
      --continue          continues FOLDER&apos;s numbering: starts after the
                          highest name made of the code and digits (in place
                          of -s)
      --order ORDER       the list&apos;s order (default: %2):
                          %1
      --reverse           the list in reversed order (default: no)
      --files-from LIST   numbers only the files of LIST, in its order, one
                          name a line (- reads the standard input); does not
                          go with --order or --reverse
  -0, --null              the names of LIST end in NUL, not at the end of a
                          line
  -n, --dry-run           shows what the batch would do, touching nothing
      --undo              undoes the last batch made in FOLDER
  -y, --yes               answers yes to the question of --undo, and lets the
                          batch rename hidden files or those of a system folder
                          or of the home folder itself
      --no-undo           makes the batch even when the undo cannot be prepared
      --json              writes the plan or the report as JSON
  -q, --quiet             lists no files and shows no progress
      --preset NAME       takes the values of the preset NAME; the other
                          options apply over them
      --save-preset NAME  saves the values of the other options (and the
                          defaults of those not given) as the preset NAME,
                          renaming nothing
      --list-presets      lists the presets (with --json, their values)
      --delete-preset NAME
                          deletes the preset NAME
  -h, --help              shows this help
  -v, --version           shows the version
</translation>
    </message>
    <message>
        <source>--files-from dá a ordem dos números: não combina com --order nem com --reverse.</source>
        <translation>--files-from gives the order of the numbers: it goes with neither --order nor --reverse.</translation>
    </message>
    <message>
        <source>-0 só vale com --files-from.</source>
        <translation>-0 only goes with --files-from.</translation>
    </message>
    <message>
        <source>Não é possível ler a lista &apos;%1&apos;: %2</source>
        <translation>Cannot read the list &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>A lista de --files-from não nomeia nenhum arquivo.</source>
        <translation>The --files-from list names no file.</translation>
    </message>
    <message>
        <source>nenhum arquivo da pasta tem esse nome</source>
        <translation>no file of the folder has this name</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>o padrão &apos;%1&apos; não o escolhe</source>
        <translation>the pattern &apos;%1&apos; does not match it</translation>
    </message>
    <message>
        <source>aparece mais de uma vez na lista</source>
        <translation>is given more than once in the list</translation>
    </message>
    <message>
        <source>Só uma de --save-preset, --list-presets e --delete-preset de cada vez.</source>
        <translation>Only one of --save-preset, --list-presets and --delete-preset at a time.</translation>
    </message>
    <message>
        <source>--save-preset, --list-presets e --delete-preset não combinam com --undo nem com --dry-run.</source>
        <translation>--save-preset, --list-presets and --delete-preset go with neither --undo nor --dry-run.</translation>
    </message>
    <message>
        <source>--save-preset, --list-presets e --delete-preset não levam PASTA: não renomeiam nada.</source>
        <translation>--save-preset, --list-presets and --delete-preset take no FOLDER: they rename nothing.</translation>
    </message>
    <message>
        <source>--preset não combina com --undo.</source>
        <translation>--preset does not go with --undo.</translation>
    </message>
    <message>
        <source>Não foi possível gravar as predefinições no arquivo de configurações.</source>
        <translation>The presets could not be written to the settings file.</translation>
    </message>
    <message>
        <source>A predefinição &quot;%1&quot; foi substituída.</source>
        <translation>The preset &quot;%1&quot; was replaced.</translation>
    </message>
    <message>
        <source>Não há predefinição &quot;%1&quot;: nenhuma foi salva.</source>
        <translation>There is no preset &quot;%1&quot;: none has been saved.</translation>
    </message>
    <message>
        <source>Não há predefinição &quot;%1&quot;. As predefinições são:</source>
        <translation>There is no preset &quot;%1&quot;. The presets are:</translation>
    </message>
    <message>
        <source>A lista de --files-from foi recusada, sem tocar em nenhum arquivo:</source>
        <translation>The --files-from list was refused, touching no file:</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Renomeia, num lote, os arquivos de uma pasta que combinam com um padrão.</source>
        <translation>Renames, in one batch, the files of a folder that match a pattern.</translation>
    </message>
    <message>
        <source>Mostra a ajuda das opções.</source>
        <translation>Displays help on commandline options.</translation>
    </message>
    <message>
        <source>Mostra a versão do programa.</source>
        <translation>Displays version information.</translation>
    </message>
    <message>
        <source>PASTA</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>A pasta a abrir (sem ela, a pasta atual).</source>
        <translation>The folder to open (default: the current folder).</translation>
    </message>
    <message>
        <source>Argumentos demais: só uma pasta pode ser dada.</source>
        <translation>Too many arguments: only one folder can be given.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a pasta &apos;%1&apos;: %2</source>
        <translation>Cannot open folder &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>a pasta não existe</source>
        <translation>the folder does not exist</translation>
    </message>
</context>
<context>
    <name>EndReports</name>
    <message>
        <source>não processado: o lote parou antes</source>
        <translation>not done: the batch stopped before</translation>
    </message>
    <message>
        <source>o nome antigo está ocupado</source>
        <translation>the old name is taken</translation>
    </message>
    <message>
        <source>o arquivo mudou ou foi trocado depois do lote</source>
        <translation>the file was changed or replaced after the batch</translation>
    </message>
    <message>
        <source>o arquivo não existe mais com o nome novo</source>
        <translation>the file no longer exists under its new name</translation>
    </message>
    <message>
        <source>não processado: o desfazer parou antes</source>
        <translation>not done: the undo stopped before</translation>
    </message>
    <message>
        <source>%1 de %2 arquivos não foram copiados.</source>
        <translation>%1 of %2 files were not copied.</translation>
    </message>
    <message>
        <source>%1 de %2 arquivos não foram renomeados.</source>
        <translation>%1 of %2 files were not renamed.</translation>
    </message>
    <message>
        <source>%1 de %2 cópias não foram apagadas.</source>
        <translation>%1 of %2 copies were not deleted.</translation>
    </message>
    <message>
        <source>%1 de %2 arquivos não voltaram ao nome antigo.</source>
        <translation>%1 of %2 files did not get their old names back.</translation>
    </message>
    <message>
        <source>o lote parou: não foi possível registrar o desfazer</source>
        <translation>the batch stopped: its undo could not be recorded</translation>
    </message>
    <message>
        <source>Desfazer o último lote outra vez tenta de novo os que ficaram.</source>
        <translation>Undoing the last batch again retries the ones left.</translation>
    </message>
    <message>
        <source>Não foi possível guardar o desfazer dos que ficaram: %1.</source>
        <translation>The undo of the ones left could not be kept: %1.</translation>
    </message>
    <message>
        <source>não é o arquivo do lote</source>
        <translation>not the batch&apos;s file</translation>
    </message>
    <message>
        <source>%1 arquivo já tinha o nome novo e o mantém.</source>
        <translation>%1 file already had its new name and keeps it.</translation>
    </message>
    <message>
        <source>%1 arquivos já tinham o nome novo e o mantêm.</source>
        <translation>%1 files already had their new names and keep them.</translation>
    </message>
    <message>
        <source>%1 (grupo %2)</source>
        <translation>%1 (group %2)</translation>
    </message>
    <message>
        <source>fica com o seu grupo: o nome antigo de outro arquivo do grupo está ocupado</source>
        <translation>stays with its group: the old name of another file of the group is taken</translation>
    </message>
    <message>
        <source>Não foi possível apagar o registro do lote desfeito: %1.</source>
        <translation>The record of the undone batch could not be removed: %1.</translation>
    </message>
</context>
<context>
    <name>ErrorReasons</name>
    <message>
        <source>sem permissão</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>operação não permitida (arquivo imutável ou protegido)</source>
        <translation>operation not permitted (immutable or protected file)</translation>
    </message>
    <message>
        <source>sistema de arquivos somente leitura</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>disco cheio</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>cota de disco esgotada</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>arquivo grande demais para o destino</source>
        <translation>file too large for the destination</translation>
    </message>
    <message>
        <source>nome longo demais</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>o arquivo não existe mais</source>
        <translation>the file no longer exists</translation>
    </message>
    <message>
        <source>arquivo em uso</source>
        <translation>file in use</translation>
    </message>
    <message>
        <source>o nome novo já existe</source>
        <translation>the new name already exists</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco</source>
        <translation>disk read or write error</translation>
    </message>
    <message>
        <source>não é uma pasta</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>atalhos demais em sequência (um atalho que leva a si mesmo?)</source>
        <translation>too many links in a row (a link that leads to itself?)</translation>
    </message>
    <message>
        <source>nome ou operação inválida para este sistema de arquivos</source>
        <translation>name or operation not valid on this file system</translation>
    </message>
    <message>
        <source>o destino está em outro volume</source>
        <translation>the destination is on another volume</translation>
    </message>
    <message>
        <source>ligações demais para o arquivo</source>
        <translation>too many links to the file</translation>
    </message>
    <message>
        <source>a pasta não está vazia</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>arquivos abertos demais</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>memória insuficiente</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>operação interrompida; tente de novo</source>
        <translation>operation interrupted; try again</translation>
    </message>
    <message>
        <source>o volume não respondeu a tempo</source>
        <translation>the volume did not answer in time</translation>
    </message>
    <message>
        <source>o dispositivo não está disponível</source>
        <translation>the device is not available</translation>
    </message>
    <message>
        <source>a conexão com o volume de rede caiu</source>
        <translation>the connection to the network volume was lost</translation>
    </message>
    <message>
        <source>o arquivo de rede não é mais válido (foi trocado no servidor)</source>
        <translation>the network file is no longer valid (it was replaced on the server)</translation>
    </message>
    <message>
        <source>operação não suportada por este sistema de arquivos</source>
        <translation>operation not supported by this file system</translation>
    </message>
    <message>
        <source>o nome tem caracteres que este sistema de arquivos não aceita</source>
        <translation>the name has characters this file system does not accept</translation>
    </message>
    <message>
        <source>o arquivo não pôde ser aberto</source>
        <translation>the file could not be opened</translation>
    </message>
    <message>
        <source>o arquivo não pôde ser travado</source>
        <translation>the file could not be locked</translation>
    </message>
    <message>
        <source>valor grande demais para este sistema</source>
        <translation>value too large for this system</translation>
    </message>
    <message>
        <source>o sistema de arquivos precisa de reparo</source>
        <translation>the file system needs repair</translation>
    </message>
    <message>
        <source>a chave de criptografia da pasta não está disponível</source>
        <translation>the folder&apos;s encryption key is not available</translation>
    </message>
    <message>
        <source>dados não disponíveis</source>
        <translation>data not available</translation>
    </message>
    <message>
        <source>erro do sistema número %1</source>
        <translation>system error number %1</translation>
    </message>
    <message>
        <source>a pasta dos registros do desfazer pertence a outro usuário, ou outros podem gravar nela</source>
        <translation>the folder of the undo records belongs to another user, or others may write into it</translation>
    </message>
</context>
<context>
    <name>FileOrder</name>
    <message>
        <source>Alfabética</source>
        <translation>Alphabetical</translation>
    </message>
    <message>
        <source>Alfabética, 2 antes de 10</source>
        <translation>Alphabetical, 2 before 10</translation>
    </message>
    <message>
        <source>Data da foto</source>
        <translation>Date taken</translation>
    </message>
    <message>
        <source>Data de modificação</source>
        <translation>Date modified</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Ordem inversa</source>
        <translation>Reversed order</translation>
    </message>
    <message>
        <source>Ordem manual</source>
        <translation>Manual order</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Visualizar nomes novos…</source>
        <translation>Preview new names…</translation>
    </message>
    <message>
        <source>Desfazer o último lote</source>
        <translation>Undo the last batch</translation>
    </message>
    <message>
        <source>Ordem dos números</source>
        <translation>Order of the numbers</translation>
    </message>
    <message>
        <source>Um padrão não pode conter &quot;/&quot;: vale ainda o padrão anterior, &quot;%1&quot;.</source>
        <translation>A pattern cannot contain &quot;/&quot;: the previous pattern, &quot;%1&quot;, still holds.</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>O volume montado cujas pastas a lista de pastas mostra</source>
        <translation>The mounted volume whose folders the folder list shows</translation>
    </message>
    <message>
        <source>Pastas</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>Clique duas vezes numa pasta, ou selecione-a e tecle Enter, para abri-la</source>
        <translation>Double-click a folder, or select it and press Enter, to open it</translation>
    </message>
    <message>
        <source>Tipo de arquivo</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>Um ou mais padrões separados por ponto e vírgula, por exemplo *.txt;*.wav;*.rtf</source>
        <translation>One or more patterns separated by semicolons, for example *.txt;*.wav;*.rtf</translation>
    </message>
    <message>
        <source>Código inicial</source>
        <translation>Initial code</translation>
    </message>
    <message>
        <source>O começo de cada nome novo</source>
        <translation>The start of every new name</translation>
    </message>
    <message>
        <source>Começar a numerar à partir de</source>
        <translation>Start numbering from</translation>
    </message>
    <message>
        <source>O primeiro número; os zeros à esquerda contam</source>
        <translation>The first number; leading zeros count</translation>
    </message>
    <message>
        <source>Marcado, cada arquivo é copiado para o nome novo e fica como estava</source>
        <translation>When checked, each file is copied to its new name and left as it was</translation>
    </message>
    <message>
        <source>Extensão original</source>
        <translation>Original extension</translation>
    </message>
    <message>
        <source>Cada arquivo mantém a sua própria extensão</source>
        <translation>Each file keeps its own extension</translation>
    </message>
    <message>
        <source>Extensão customizada</source>
        <translation>Custom extension</translation>
    </message>
    <message>
        <source>Todos os arquivos recebem a extensão digitada ao lado</source>
        <translation>All files get the extension typed beside it</translation>
    </message>
    <message>
        <source>Extensão digitada</source>
        <translation>Typed extension</translation>
    </message>
    <message>
        <source>A extensão de todos os nomes novos, com a extensão customizada escolhida</source>
        <translation>The extension of all new names, when the custom extension is chosen</translation>
    </message>
    <message>
        <source>Renomeia os arquivos da lista, ou cria as cópias, na ordem da lista</source>
        <translation>Renames the files of the list, or makes the copies, in the order of the list</translation>
    </message>
    <message>
        <source>Arquivos encontrados</source>
        <translation>Files found</translation>
    </message>
    <message>
        <source>Os arquivos que o lote renomeia, na ordem em que os renomeia</source>
        <translation>The files the batch renames, in the order it renames them</translation>
    </message>
    <message>
        <source>Sobre o Tavrel</source>
        <translation>About Tavrel</translation>
    </message>
    <message>
        <source>Abre a janela com a versão e os contatos</source>
        <translation>Opens the window with the version and the contacts</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Guarda a posição da janela e fecha o programa</source>
        <translation>Saves the window&apos;s position and closes the program</translation>
    </message>
    <message>
        <source>Tipo de arquivo:  (  *.*  ou ex.  *.txt;*.wav;*.rtf )</source>
        <translation>File type:  (  *.*  or e.g.  *.txt;*.wav;*.rtf )</translation>
    </message>
    <message>
        <source>Código inicial:</source>
        <translation>Initial code:</translation>
    </message>
    <message>
        <source>Começar a numerar à partir de:</source>
        <translation>Start numbering from:</translation>
    </message>
    <message>
        <source>Crie cópias e renomeie somente as cópias</source>
        <translation>Make copies and rename only the copies</translation>
    </message>
    <message>
        <source>Extensão:</source>
        <translation>Extension:</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Customizada</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Inicia</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>O código inicial não pode conter &quot;/&quot;: os nomes novos sairiam da pasta.</source>
        <translation>The initial code cannot contain &quot;/&quot;: the new names would leave the folder.</translation>
    </message>
    <message>
        <source>A pasta %1 não existe mais: foi apagada, movida ou desmontada. Escolha outra pasta.</source>
        <translation>The folder %1 no longer exists: it was removed, moved or unmounted. Choose another folder.</translation>
    </message>
    <message>
        <source>Continuar a numeração da pasta</source>
        <translation>Continue the folder&apos;s numbering</translation>
    </message>
    <message>
        <source>Arquivos companheiros com o mesmo número</source>
        <translation>Companion files share one number</translation>
    </message>
    <message>
        <source>Com a extensão customizada, os arquivos de um grupo teriam todos o mesmo nome: escolha Original para numerar os companheiros juntos.</source>
        <translation>With the custom extension, the files of a group would all get the same name: choose Original to number companions together.</translation>
    </message>
    <message>
        <source>Predefinições</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Salvar as escolhas atuais…</source>
        <translation>Save the current choices…</translation>
    </message>
    <message>
        <source>Nenhuma predefinição salva</source>
        <translation>No preset saved</translation>
    </message>
    <message>
        <source>Excluir predefinição</source>
        <translation>Delete preset</translation>
    </message>
    <message>
        <source>Lembrar as escolhas ao fechar</source>
        <translation>Remember my choices on close</translation>
    </message>
    <message>
        <source>Nome da predefinição:</source>
        <translation>Name of the preset:</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Já existe uma predefinição &quot;%1&quot;. Substituí-la pelas escolhas atuais?</source>
        <translation>A preset &quot;%1&quot; exists already. Replace it with the current choices?</translation>
    </message>
    <message>
        <source>Não foi possível salvar a predefinição &quot;%1&quot;.</source>
        <translation>The preset &quot;%1&quot; could not be saved.</translation>
    </message>
    <message>
        <source>A predefinição &quot;%1&quot; não existe mais.</source>
        <translation>The preset &quot;%1&quot; no longer exists.</translation>
    </message>
    <message>
        <source>Excluir a predefinição &quot;%1&quot;?</source>
        <translation>Delete the preset &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Não foi possível excluir a predefinição &quot;%1&quot;.</source>
        <translation>The preset &quot;%1&quot; could not be deleted.</translation>
    </message>
</context>
<context>
    <name>ManualOrder</name>
    <message>
        <source>Mova os arquivos em &quot;Visualizar nomes novos…&quot;: arraste-os, ou use Ctrl+↑ e Ctrl+↓ (Ctrl+Home e Ctrl+End até as pontas).</source>
        <translation>Move the files in &quot;Preview new names…&quot;: drag them, or use Ctrl+↑ and Ctrl+↓ (Ctrl+Home and Ctrl+End to the ends).</translation>
    </message>
    <message>
        <source>A ordem manual foi desfeita: os arquivos mudaram, e a lista voltou à ordem que tinha antes.</source>
        <translation>The manual order was dropped: the files changed, and the list is back in the order it had before.</translation>
    </message>
    <message>
        <source>%1 Nenhum arquivo foi tocado: veja a lista e visualize os nomes novos outra vez.</source>
        <translation>%1 No file was touched: look at the list and preview the new names again.</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PresetTexts</name>
    <message>
        <source>Tipo de arquivo</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>Código inicial</source>
        <translation>Initial code</translation>
    </message>
    <message>
        <source>Começar a numerar</source>
        <translation>Start numbering</translation>
    </message>
    <message>
        <source>Extensão</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>Extensão customizada</source>
        <translation>Custom extension</translation>
    </message>
    <message>
        <source>Crie cópias</source>
        <translation>Make copies</translation>
    </message>
    <message>
        <source>Ordem dos números</source>
        <translation>Order of the numbers</translation>
    </message>
    <message>
        <source>Ordem inversa</source>
        <translation>Reversed order</translation>
    </message>
    <message>
        <source>Arquivos companheiros</source>
        <translation>Companion files</translation>
    </message>
    <message>
        <source>A predefinição &quot;%1&quot; guarda um valor danificado em %2 (&quot;%3&quot;): vale o padrão do campo.</source>
        <translation>The preset &quot;%1&quot; holds a damaged value in %2 (&quot;%3&quot;): the field&apos;s default is used.</translation>
    </message>
    <message>
        <source>O nome da predefinição está vazio.</source>
        <translation>The preset&apos;s name is empty.</translation>
    </message>
    <message>
        <source>O nome de uma predefinição tem no máximo %1 caracteres.</source>
        <translation>A preset&apos;s name has at most %1 characters.</translation>
    </message>
    <message>
        <source>O nome de uma predefinição não pode ter quebras de linha nem outros caracteres de controle.</source>
        <translation>A preset&apos;s name cannot hold line breaks or other control characters.</translation>
    </message>
</context>
<context>
    <name>PreviewTexts</name>
    <message>
        <source> (%1 número pulado: nomes ocupados)</source>
        <translation> (%1 number skipped: names taken)</translation>
    </message>
    <message>
        <source> (%1 números pulados: nomes ocupados)</source>
        <translation> (%1 numbers skipped: names taken)</translation>
    </message>
    <message>
        <source>mantém o nome: %1</source>
        <translation>keeps its name: %1</translation>
    </message>
    <message>
        <source>renomeado</source>
        <translation>renamed</translation>
    </message>
    <message>
        <source>copiado</source>
        <translation>copied</translation>
    </message>
    <message>
        <source>o nome novo é de uma pasta</source>
        <translation>the new name belongs to a folder</translation>
    </message>
    <message>
        <source>o nome novo é de um atalho</source>
        <translation>the new name belongs to a link</translation>
    </message>
    <message>
        <source>o nome novo é de um arquivo oculto</source>
        <translation>the new name belongs to a hidden file</translation>
    </message>
    <message>
        <source>o nome novo, curto, já existe</source>
        <translation>the new name, a short one, already exists</translation>
    </message>
    <message>
        <source>o nome novo já existe</source>
        <translation>the new name already exists</translation>
    </message>
    <message>
        <source>não é copiado: %1</source>
        <translation>not copied: %1</translation>
    </message>
    <message>
        <source>não processado: o lote para antes</source>
        <translation>not done: the batch stops before</translation>
    </message>
    <message>
        <source>%1 arquivo será copiado; %2 não.</source>
        <translation>%1 file will be copied; %2 not.</translation>
    </message>
    <message>
        <source>%1 arquivos serão copiados; %2 não.</source>
        <translation>%1 files will be copied; %2 not.</translation>
    </message>
    <message>
        <source>%1 arquivo será renomeado; %2 mantém o nome.</source>
        <translation>%1 file will be renamed; %2 keeps its name.</translation>
    </message>
    <message>
        <source>%1 arquivo será renomeado; %2 mantêm o nome.</source>
        <translation>%1 file will be renamed; %2 keep their names.</translation>
    </message>
    <message>
        <source>%1 arquivos serão renomeados; %2 mantém o nome.</source>
        <translation>%1 files will be renamed; %2 keeps its name.</translation>
    </message>
    <message>
        <source>%1 arquivos serão renomeados; %2 mantêm o nome.</source>
        <translation>%1 files will be renamed; %2 keep their names.</translation>
    </message>
    <message>
        <source> (data de modificação)</source>
        <translation> (date modified)</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>já tem o nome novo</source>
        <translation>it has its new name already</translation>
    </message>
    <message>
        <source> (data da foto)</source>
        <translation> (date taken)</translation>
    </message>
    <message>
        <source>%1 arquivo com o mesmo número</source>
        <translation>%1 file with the same number</translation>
    </message>
    <message>
        <source>%1 arquivos com o mesmo número</source>
        <translation>%1 files with the same number</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Nome atual</source>
        <translation>Current name</translation>
    </message>
    <message>
        <source>Nome novo</source>
        <translation>New name</translation>
    </message>
    <message>
        <source>O que acontece</source>
        <translation>What happens</translation>
    </message>
    <message>
        <source>Tavrel - Visualizar</source>
        <translation>Tavrel - Preview</translation>
    </message>
    <message>
        <source>Inicia</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>RiskTexts</name>
    <message>
        <source>Este lote renomeia %1 arquivo da sua pasta pessoal, %2: %3.</source>
        <translation>This batch renames %1 file of your home folder, %2: %3.</translation>
    </message>
    <message>
        <source>Este lote renomeia %1 arquivos da sua pasta pessoal, %2: %3.</source>
        <translation>This batch renames %1 files of your home folder, %2: %3.</translation>
    </message>
    <message>
        <source>Este lote renomeia %1 arquivo de uma pasta do sistema, %2: %3.</source>
        <translation>This batch renames %1 file of a system folder, %2: %3.</translation>
    </message>
    <message>
        <source>Este lote renomeia %1 arquivos de uma pasta do sistema, %2: %3.</source>
        <translation>This batch renames %1 files of a system folder, %2: %3.</translation>
    </message>
    <message>
        <source>Este lote renomeia %1 arquivo oculto (de nome começado por &quot;.&quot;, em geral as configurações de um programa): %2.</source>
        <translation>This batch renames %1 hidden file (its name starts with &quot;.&quot;; such files usually hold a program&apos;s settings): %2.</translation>
    </message>
    <message>
        <source>Este lote renomeia %1 arquivos ocultos (de nome começado por &quot;.&quot;, em geral as configurações de um programa): %2.</source>
        <translation>This batch renames %1 hidden files (their names start with &quot;.&quot;; such files usually hold a program&apos;s settings): %2.</translation>
    </message>
    <message>
        <source>Entre eles, %1 arquivo oculto: %2.</source>
        <translation>Among them, %1 hidden file: %2.</translation>
    </message>
    <message>
        <source>Entre eles, %1 arquivos ocultos: %2.</source>
        <translation>Among them, %1 hidden files: %2.</translation>
    </message>
    <message>
        <source>Renomear mesmo assim?</source>
        <translation>Rename them anyway?</translation>
    </message>
    <message>
        <source>Nenhum arquivo foi tocado; --yes faz o lote mesmo assim.</source>
        <translation>No file was touched; --yes makes the batch anyway.</translation>
    </message>
</context>
<context>
    <name>SeriesTexts</name>
    <message>
        <source>Nenhum nome da pasta é feito do código inicial e de algarismos: o início fica como está.</source>
        <translation>No name in the folder is made of the initial code and digits: the start stays as it is.</translation>
    </message>
    <message>
        <source>A numeração da pasta não pode continuar: depois de %1 não há número de até 5 algarismos.</source>
        <translation>The folder&apos;s numbering cannot go on: after %1 there is no number of up to 5 digits.</translation>
    </message>
    <message>
        <source>Nenhum nome da pasta é feito do código inicial e de algarismos: o início é %1.</source>
        <translation>No name in the folder is made of the initial code and digits: the start is %1.</translation>
    </message>
    <message>
        <source>A numeração da pasta continua depois de %1: o início é %2.</source>
        <translation>The folder&apos;s numbering goes on after %1: the start is %2.</translation>
    </message>
</context>
</TS>
