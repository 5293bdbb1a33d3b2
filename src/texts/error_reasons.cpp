#include "texts/error_reasons.h"

#include <cerrno>

namespace tavrel::texts {

QString errorReason(int error)
{
    switch (error) {
    case EACCES:
        return QStringLiteral("sem permissão");
    case EPERM:
        return QStringLiteral("operação não permitida (arquivo imutável ou protegido)");
    case EROFS:
        return QStringLiteral("sistema de arquivos somente leitura");
    case ENOSPC:
        return QStringLiteral("disco cheio");
    case EDQUOT:
        return QStringLiteral("cota de disco esgotada");
    case EFBIG:
        return QStringLiteral("arquivo grande demais para o destino");
    case ENAMETOOLONG:
        return QStringLiteral("nome longo demais");
    case ENOENT:
        return QStringLiteral("o arquivo não existe mais");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("arquivo em uso");
    case EEXIST:
        return QStringLiteral("o nome novo já existe");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    case ENOTDIR:
        return QStringLiteral("não é uma pasta");
    case EISDIR:
        return QStringLiteral("é uma pasta");
    case ELOOP:
        return QStringLiteral("atalhos demais em sequência (um atalho que leva a si mesmo?)");
    case EINVAL:
        return QStringLiteral("nome ou operação inválida para este sistema de arquivos");
    case EXDEV:
        return QStringLiteral("o destino está em outro volume");
    case EMLINK:
        return QStringLiteral("ligações demais para o arquivo");
    case ENOTEMPTY:
        return QStringLiteral("a pasta não está vazia");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("arquivos abertos demais");
    case ENOMEM:
        return QStringLiteral("memória insuficiente");
    case EAGAIN:
    case EINTR:
        return QStringLiteral("operação interrompida; tente de novo");
    case ETIMEDOUT:
        return QStringLiteral("o volume não respondeu a tempo");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("o dispositivo não está disponível");
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
        return QStringLiteral("a conexão com o volume de rede caiu");
    case ESTALE:
        return QStringLiteral("o arquivo de rede não é mais válido (foi trocado no servidor)");
    case EOPNOTSUPP:
#if EOPNOTSUPP != ENOTSUP
    case ENOTSUP:
#endif
    case ENOSYS:
        return QStringLiteral("operação não suportada por este sistema de arquivos");
    case EILSEQ:
        return QStringLiteral("o nome tem caracteres que este sistema de arquivos não aceita");
    case EBADF:
        return QStringLiteral("o arquivo não pôde ser aberto");
    case ENOLCK:
        return QStringLiteral("o arquivo não pôde ser travado");
    case EOVERFLOW:
        return QStringLiteral("valor grande demais para este sistema");
    case EUCLEAN:
        return QStringLiteral("o sistema de arquivos precisa de reparo");
    case ENOKEY:
    case EKEYEXPIRED:
    case EKEYREVOKED:
    case EKEYREJECTED:
        return QStringLiteral("a chave de criptografia da pasta não está disponível");
    case ENODATA:
        return QStringLiteral("dados não disponíveis");
    default:
        // The system's own words would come in the language of the C library's locale;
        // the number alone is Portuguese whatever that is.
        return QStringLiteral("erro do sistema número ") + QString::number(error);
    }
}

} // namespace tavrel::texts
