#include "form_driver.h"
class X : public QObject { Q_OBJECT };
QTEST_MAIN(X)
#include "messages_test.moc"
