#include "texts/error_reasons.h"

#include <QByteArray>
#include <cerrno>
#include <cstring>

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
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace tavrel::texts
