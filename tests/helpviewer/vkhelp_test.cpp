// The built program VKHelp, started as a user's desktop would start it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <memory>
#include <vector>

#include "tests/helpviewer/aplicacion.h"

namespace {

// Each test has its own temporary folder, where the viewers keep their socket, so
// they meet only one another.
class ProgramaVisor : public ::testing::Test {
protected:
    // The QApplication must exist before a test starts, because the socket probes and the timed
    // waits below run on Qt's event machinery in this process. The page holds only a heading,
    // enough for a viewer to open.
    void SetUp() override {
        aplicacion();
        ASSERT_TRUE(tmp.isValid());
        programa = QString(VK_CARPETA_PROGRAMA) + "/VKHelp";
        ASSERT_TRUE(QFile::exists(programa)) << programa.toStdString();
        pagina = tmp.filePath("pagina.htm");
        QFile f(pagina);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h1>Test page</h1></body></html>");
    }
    void TearDown() override {
        // Viewers still running are killed and waited for here, while tmp still exists, so none
        // outlives the folder that holds its socket and page.
        for (auto& p : procesos) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // Starts one viewer with the given arguments. The fixture keeps ownership; the returned
    // pointer stays good as procesos grows, since the vector moves the unique_ptr and not the
    // process.
    QProcess* inicia(const QStringList& argumentos) {
        procesos.push_back(std::make_unique<QProcess>());
        QProcess* p = procesos.back().get();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Qt puts a local socket in the temporary folder, so TMPDIR decides where the viewer
        // listens; it has to be the same folder that socket() looks in.
        env.insert("TMPDIR", tmp.path());
        env.insert("XDG_RUNTIME_DIR", tmp.path());
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(programa, argumentos);
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }

    // The file name ends in the user's numeric id and must match the name the program listens
    // under, or each probe would fail.
    QString socket() const { return tmp.filePath(QString("VKHelp-%1").arg(::getuid())); }

    // True once a viewer answers at the socket.
    bool responde() const {
        // The probe connects and drops the connection without writing anything, so it asks no
        // viewer to close.
        QLocalSocket s;
        s.connectToServer(socket());
        bool ok = s.waitForConnected(500);
        s.abort();
        return ok;
    }

    bool espera_respuesta() const {
        return QTest::qWaitFor([this] { return responde(); }, 10000);
    }

    QTemporaryDir tmp;
    QString programa, pagina;
    std::vector<std::unique_ptr<QProcess>> procesos;
};

TEST_F(ProgramaVisor, UnSegundoVisorCierraElPrimero) {
    QProcess* primero = inicia({pagina + ", 9000, 12500"});
    ASSERT_TRUE(espera_respuesta());

    QProcess* segundo = inicia({pagina + ", 9000, 12500"});
    // The first viewer has to end by itself: a normal exit with code 0 tells this apart from a
    // kill or a crash.
    ASSERT_TRUE(primero->waitForFinished(10000));
    EXPECT_EQ(primero->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(primero->exitCode(), 0);
    // With the first process gone, an answer can only come from the second one.
    EXPECT_TRUE(espera_respuesta());
    EXPECT_EQ(segundo->state(), QProcess::Running);

    // the fields may also come split by blanks, as a shell splits them
    QProcess* tercero = inicia({pagina + ",", "9000,", "12500"});
    ASSERT_TRUE(segundo->waitForFinished(10000));
    EXPECT_EQ(segundo->exitCode(), 0);
    EXPECT_TRUE(espera_respuesta());
    // A false result means the viewer was still running after the full second.
    EXPECT_FALSE(tercero->waitForFinished(1000));
}

TEST_F(ProgramaVisor, UnVisorQueMurioNoImpideAlSiguiente) {
    QProcess* primero = inicia({pagina + ", 9000, 9000"});
    ASSERT_TRUE(espera_respuesta());
    primero->kill();   // ends without letting its name go
    ASSERT_TRUE(primero->waitForFinished(5000));
    // The leftover socket file is the condition under test; without it the next start would prove
    // nothing.
    ASSERT_TRUE(QFile::exists(socket()));

    QProcess* segundo = inicia({pagina + ", 9000, 9000"});
    EXPECT_TRUE(espera_respuesta());
    EXPECT_FALSE(segundo->waitForFinished(1000));
}

TEST_F(ProgramaVisor, LineasCortasOMalasNoLoTerminan) {
    QProcess* anterior = nullptr;
    // Each round's viewer is left running, so the next round also checks that a viewer started
    // with a poor line still closes the one before it.
    for (QStringList args : {QStringList{}, QStringList{pagina}, QStringList{pagina + ", abc, 99999"},
                             QStringList{","}, QStringList{pagina + ", 1e9, -1"}}) {
        std::string caso = args.join(' ').toStdString();
        QProcess* p = inicia(args);
        if (anterior) {
            ASSERT_TRUE(anterior->waitForFinished(10000)) << caso;
            EXPECT_EQ(anterior->exitCode(), 0) << caso;
        }
        EXPECT_TRUE(espera_respuesta()) << caso;
        EXPECT_FALSE(p->waitForFinished(500)) << caso;
        anterior = p;
    }
}

}  // namespace
