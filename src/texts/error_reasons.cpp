/*
 * Maps an error number to a short Portuguese phrase, translated under the "ErrorReasons" context.
 * The phrases start in lower case and have no full stop because callers place them inside a longer
 * sentence or after "name: ". Numbers with the same meaning for the user share a phrase, and a
 * number without a case is shown as digits, so the result is not left empty for an unfamiliar
 * error. Several cases use Linux errno names without a preprocessor guard, so the switch compiles
 * only where the headers define them.
 */
#include "texts/error_reasons.h"

#include "platform/files/journal_file.h"

#include <QCoreApplication>
#include <cerrno>

namespace tavrel::texts {

// Takes the number as a parameter and does not read errno itself, so the caller must save errno
// before another call can overwrite it.
QString errorReason(int error)
{
    switch (error) {
    case EACCES:
        return QCoreApplication::translate("ErrorReasons", "sem permissão");
    // Kept apart from EACCES: there the access rights deny the file, while EPERM can come even to
    // the file's owner, for instance when the file is marked immutable.
    case EPERM:
        return QCoreApplication::translate(
            "ErrorReasons", "operação não permitida (arquivo imutável ou protegido)");
    case EROFS:
        return QCoreApplication::translate("ErrorReasons", "sistema de arquivos somente leitura");
    case ENOSPC:
        return QCoreApplication::translate("ErrorReasons", "disco cheio");
    case EDQUOT:
        return QCoreApplication::translate("ErrorReasons", "cota de disco esgotada");
    case EFBIG:
        return QCoreApplication::translate("ErrorReasons", "arquivo grande demais para o destino");
    case ENAMETOOLONG:
        return QCoreApplication::translate("ErrorReasons", "nome longo demais");
    case ENOENT:
        return QCoreApplication::translate("ErrorReasons", "o arquivo não existe mais");
    // ETXTBSY is about a program file that is being executed; for the user it is the same as any
    // other file in use.
    case EBUSY:
    case ETXTBSY:
        return QCoreApplication::translate("ErrorReasons", "arquivo em uso");
    case EEXIST:
        return QCoreApplication::translate("ErrorReasons", "o nome novo já existe");
    case EIO:
        return QCoreApplication::translate("ErrorReasons", "erro de leitura ou gravação no disco");
    case ENOTDIR:
        return QCoreApplication::translate("ErrorReasons", "não é uma pasta");
    case EISDIR:
        return QCoreApplication::translate("ErrorReasons", "é uma pasta");
    case ELOOP:
        return QCoreApplication::translate(
            "ErrorReasons", "atalhos demais em sequência (um atalho que leva a si mesmo?)");
    case EINVAL:
        return QCoreApplication::translate(
            "ErrorReasons", "nome ou operação inválida para este sistema de arquivos");
    // A rename cannot move a file from one mounted file system to another, which is what this
    // error reports.
    case EXDEV:
        return QCoreApplication::translate("ErrorReasons", "o destino está em outro volume");
    case EMLINK:
        return QCoreApplication::translate("ErrorReasons", "ligações demais para o arquivo");
    case ENOTEMPTY:
        return QCoreApplication::translate("ErrorReasons", "a pasta não está vazia");
    // EMFILE is the limit of this process and ENFILE that of the whole system; the phrase fits
    // both.
    case EMFILE:
    case ENFILE:
        return QCoreApplication::translate("ErrorReasons", "arquivos abertos demais");
    case ENOMEM:
        return QCoreApplication::translate("ErrorReasons", "memória insuficiente");
    case EAGAIN:
    case EINTR:
        return QCoreApplication::translate("ErrorReasons", "operação interrompida; tente de novo");
    case ETIMEDOUT:
        return QCoreApplication::translate("ErrorReasons", "o volume não respondeu a tempo");
    case ENODEV:
    case ENXIO:
        return QCoreApplication::translate("ErrorReasons", "o dispositivo não está disponível");
    // These differ in how the network failed, but for a file on a network volume they all mean
    // that the volume can't be reached.
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
        return QCoreApplication::translate("ErrorReasons", "a conexão com o volume de rede caiu");
    case ESTALE:
        return QCoreApplication::translate(
            "ErrorReasons", "o arquivo de rede não é mais válido (foi trocado no servidor)");
    // On Linux EOPNOTSUPP and ENOTSUP are the same number, and two case labels of equal value do
    // not compile. The second label is therefore added only where the platform gives it a number
    // of its own.
    case EOPNOTSUPP:
#if EOPNOTSUPP != ENOTSUP
    case ENOTSUP:
#endif
    case ENOSYS:
        return QCoreApplication::translate("ErrorReasons",
                                           "operação não suportada por este sistema de arquivos");
    case EILSEQ:
        return QCoreApplication::translate(
            "ErrorReasons", "o nome tem caracteres que este sistema de arquivos não aceita");
    case EBADF:
        return QCoreApplication::translate("ErrorReasons", "o arquivo não pôde ser aberto");
    case ENOLCK:
        return QCoreApplication::translate("ErrorReasons", "o arquivo não pôde ser travado");
    case EOVERFLOW:
        return QCoreApplication::translate("ErrorReasons", "valor grande demais para este sistema");
    // Linux file systems return this when they find their own structures damaged, so trying again
    // does not help.
    case EUCLEAN:
        return QCoreApplication::translate("ErrorReasons",
                                           "o sistema de arquivos precisa de reparo");
    // Linux reports these when an encryption key is missing, expired, revoked or rejected.
    case ENOKEY:
    case EKEYEXPIRED:
    case EKEYREVOKED:
    case EKEYREJECTED:
        return QCoreApplication::translate("ErrorReasons",
                                           "a chave de criptografia da pasta não está disponível");
    // A code of the program, not of the C library. It must be a constant that differs from every
    // errno listed here, or the switch does not compile; if it equalled an unlisted errno, that
    // system error would be shown with this phrase.
    case platform::kErrorStoreNotOwn:
        return QCoreApplication::translate("ErrorReasons",
                                           "a pasta dos registros do desfazer pertence a outro "
                                           "usuário, ou outros podem gravar nela");
    case ENODATA:
        return QCoreApplication::translate("ErrorReasons", "dados não disponíveis");
    default:
        // The system's own words would come in the language of the C library's locale;
        // the number alone is Portuguese whatever that is.
        return QCoreApplication::translate("ErrorReasons", "erro do sistema número %1").arg(error);
    }
}

} // namespace tavrel::texts
