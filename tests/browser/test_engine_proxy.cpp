#include "TestSupport.h"
#include "browser/EngineProxy.h"

#include <QTest>

// The engine's proxy switches, built from what the environment gives the HTTP fetch.
class EngineProxyTest : public QObject {
    Q_OBJECT

private slots:
    void switchesForTheFetchesProxies_data()
    {
        QTest::addColumn<QString>("http");
        QTest::addColumn<QString>("https");
        QTest::addColumn<QString>("noProxy");
        QTest::addColumn<QStringList>("switches");
        const QString loopbackToo = "--proxy-bypass-list=<-loopback>";

        QTest::newRow("no proxy: the desktop's settings are not taken either")
            << "" << "" << "" << QStringList{"--no-proxy-server"};
        QTest::newRow("http proxy with its scheme")
            << "http://proxy.lan:3128" << "" << ""
            << QStringList{"--proxy-server=http=http://proxy.lan:3128", loopbackToo};
        QTest::newRow("no scheme is an http proxy on port 1080")
            << "proxy.lan" << "" << "" << QStringList{"--proxy-server=http=http://proxy.lan:1080", loopbackToo};
        QTest::newRow("https proxy, default port 443")
            << "" << "https://secure.lan" << "" << QStringList{"--proxy-server=https=https://secure.lan:443", loopbackToo};
        QTest::newRow("one proxy for both")
            << "proxy.lan:8080" << "proxy.lan:8080" << ""
            << QStringList{"--proxy-server=http=http://proxy.lan:8080;https=http://proxy.lan:8080", loopbackToo};
        QTest::newRow("names resolved at the SOCKS proxy")
            << "socks5h://gate.lan" << "" << "" << QStringList{"--proxy-server=http=socks5://gate.lan:1080", loopbackToo};
        QTest::newRow("user and password stay out of the switches")
            << "http://ann:secret@proxy.lan:3128" << "" << ""
            << QStringList{"--proxy-server=http=http://proxy.lan:3128", loopbackToo};
        QTest::newRow("IPv6 proxy") << "http://[fd00::1]:3128" << "" << ""
                                    << QStringList{"--proxy-server=http=http://[fd00::1]:3128", loopbackToo};
        QTest::newRow("a value without a host is no proxy") << "http://" << "" << "" << QStringList{"--no-proxy-server"};
        QTest::newRow("names cover their subdomains, addresses and ranges stay as given")
            << "proxy.lan:3128" << "" << " .example.org, 10.0.0.0/8 ::1,localhost,,"
            << QStringList{"--proxy-server=http=http://proxy.lan:3128",
                           "--proxy-bypass-list=example.org;*.example.org;10.0.0.0/8;[::1];localhost;*.localhost;<-loopback>"};
        QTest::newRow("* passes everything by") << "proxy.lan:3128" << "" << " * " << QStringList{"--no-proxy-server"};
    }
    void switchesForTheFetchesProxies()
    {
        QFETCH(QString, http);
        QFETCH(QString, https);
        QFETCH(QString, noProxy);
        QFETCH(QStringList, switches);
        QCOMPARE(EngineProxySwitches(http, https, noProxy), switches);
    }

    void switchesTheUserGaveTheEngineWin_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("result");
        QTest::newRow("nothing given") << "" << "--proxy-server=http=http://proxy.lan:3128 --proxy-bypass-list=<-loopback>";
        QTest::newRow("other switches are kept")
            << "--in-process-gpu" << "--in-process-gpu --proxy-server=http=http://proxy.lan:3128 --proxy-bypass-list=<-loopback>";
        QTest::newRow("the user's proxy") << "--proxy-server=other:1" << "--proxy-server=other:1";
        QTest::newRow("the user's choice of none") << "--no-proxy-server" << "--no-proxy-server";
    }
    void switchesTheUserGaveTheEngineWin()
    {
        QFETCH(QString, given);
        QFETCH(QString, result);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", given.toLocal8Bit());
        RouteEngineThroughProxy(QStringLiteral("proxy.lan:3128"), QString(), QString());
        QCOMPARE(qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"), result);
    }
};

VELLOMAR_TEST_MAIN(EngineProxyTest)
#include "test_engine_proxy.moc"
